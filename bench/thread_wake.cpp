// What one wake of a sleeping thread costs this machine in CPU, the unit of every 10 Hz
// program's cost: a thread that sleeps on a timer (as a tick's wait, or SDL's wait for a sound
// period to play out) and a thread woken by another through a condition (as the sound thread
// is handed a sound). The CPU is the woken thread's own, read from the kernel's account of it.
//
//     bench_thread_wake [WAKES]     (default 100, 100 ms apart)
#include "usage.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

namespace {

constexpr const char* usage =
    "Usage: bench_thread_wake [WAKES]\n"
    "The CPU one wake costs a thread here, WAKES times 100 ms apart (default 100): sleeping on a\n"
    "timer, and woken by another thread through a condition.\n";

constexpr auto apart = std::chrono::milliseconds(100);

// Nanoseconds the calling thread has run.
long long ranNanoseconds()
{
    std::ifstream account("/proc/thread-self/schedstat");
    long long ran = 0;
    account >> ran;
    return ran;
}

double timerWake(int wakes)
{
    double perWake = 0;
    std::thread([&] {
        long long start = ranNanoseconds();
        for (int i = 0; i < wakes; ++i)
            std::this_thread::sleep_for(apart);
        perWake = double(ranNanoseconds() - start) / wakes;
    }).join();
    return perWake;
}

double conditionWake(int wakes)
{
    std::mutex lock;
    std::condition_variable woken;
    int signalled = 0;
    double perWake = 0;
    std::thread sleeper([&] {
        long long start = ranNanoseconds();
        for (int i = 1; i <= wakes; ++i) {
            std::unique_lock held(lock);
            woken.wait(held, [&] { return signalled >= i; });
        }
        perWake = double(ranNanoseconds() - start) / wakes;
    });
    for (int i = 0; i < wakes; ++i) {
        std::this_thread::sleep_for(apart);
        {
            std::lock_guard held(lock);
            ++signalled;
        }
        woken.notify_one();
    }
    sleeper.join();
    return perWake;
}

} // namespace

int main(int argc, char** argv)
{
    bench::readCommandLine(argc, argv, usage, 1);
    int wakes = argc > 1 ? std::atoi(argv[1]) : 100;
    if (wakes < 1)
        bench::exitWithUsage(usage, false);
    std::printf("a wake from a timer:             %6.1f us of CPU\n", timerWake(wakes) / 1000);
    std::printf("a wake by another thread:        %6.1f us of CPU\n", conditionWake(wakes) / 1000);
    return 0;
}
