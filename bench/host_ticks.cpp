// Cost of one headless timer tick in the loading and in the running branch: whole runs of the
// binary of different lengths, their CPU times subtracted. Usage: bench_host_ticks [BINARY]
#include "usage.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Gets the cost of a tick from differences between whole runs, as start-up is part of each run and
// cancels out when one is subtracted from another. Runs of 1, 54 and 3054 ticks are timed: the
// first two bound the loading ticks, the last two the running ones. All of them use one scratch
// profile folder, removed before the figures are printed.
constexpr int loadingTicks = 54;
constexpr int runningTicks = 3000;
// Other load on the machine tends to add time, so the smallest of several rounds is the closest to
// the true cost.
constexpr int rounds = 5;

// CPU seconds (user + system) of one run, the best of a few rounds.
double cpuSeconds(const std::string& binary, const std::string& profile, int ticks)
{
    double best = 1e9;
    for (int round = 0; round < rounds; ++round) {
        pid_t child = fork();
        if (child == 0) {
            std::string count = std::to_string(ticks);
            execl(binary.c_str(), binary.c_str(), "--headless", "--no-audio", "--profile-dir", profile.c_str(),
                  "--ticks", count.c_str(), "/s", static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        // The usage is that of this child alone, so rounds don't add up.
        wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "run of %d ticks failed\n", ticks);
            return 0;
        }
        // Seconds and microseconds come apart: 120000 us of user and 30000 us of system time make
        // 0.15 s.
        double seconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        best = std::min(best, seconds);
    }
    return best;
}

} // namespace

constexpr const char* usage =
    "Usage: bench_host_ticks [BINARY]\n"
    "CPU time of one headless timer tick in the loading and in the running branch, from whole runs of\n"
    "the binary (default: the ossivant beside the benchmarks' folder).\n";

int main(int argc, char** argv)
{
    bench::readCommandLine(argc, argv, usage, 1);
    std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    std::string binary = argc > 1 ? argv[1] : (self.parent_path().parent_path() / "ossivant").string();
    std::string profile =
        (std::filesystem::temp_directory_path() / ("ossivant-bench-" + std::to_string(getpid()))).string();
    double start = cpuSeconds(binary, profile, 1);
    double loaded = cpuSeconds(binary, profile, loadingTicks);
    double ran = cpuSeconds(binary, profile, loadingTicks + runningTicks);
    std::filesystem::remove_all(profile);
    std::printf("headless start-up and first tick: %.2f ms\n", start * 1e3);
    // The one-tick run already contains tick 1, so the difference covers 53 ticks: 0.053 s would
    // be 1000 us each.
    std::printf("loading branch:  %.1f us per tick (ticks 2 to %d)\n", (loaded - start) / (loadingTicks - 1) * 1e6,
                loadingTicks);
    std::printf("running branch:  %.1f us per tick (%d ticks after loading)\n", (ran - loaded) / runningTicks * 1e6,
                runningTicks);
    return 0;
}
