// What the SDL wave device costs the host's thread and how soon a sound starts: play() on an
// open output held between sounds, and on one closed after a silence and opened again; the
// start is when SDL's sound thread has taken the first samples. Runs on the output SDL picks
// (SDL_AUDIODRIVER, PULSE_SERVER as set; bench/display.py --pulse runs it on its own server).
// Usage: bench_sdl_audio [ROUNDS]
#include "usage.h"

#include "host/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* usage =
    "Usage: bench_sdl_audio [ROUNDS]\n"
    "The host thread's time in play() and the time until the sound starts, on an open output and on\n"
    "one closed after a silence and opened again, over ROUNDS sounds of each (default 10), on the\n"
    "output SDL picks (SDL_AUDIODRIVER, PULSE_SERVER).\n";

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Start {
    double call;  // ms in play()
    double start; // ms from the call until the sound thread took the first samples
};

// Plays the wave and waits, polling, for SDL's queue to shrink below the whole sound.
Start timedPlay(platform::host::SdlAudio& audio, const std::vector<std::uint8_t>& wave)
{
    Clock::time_point begin = Clock::now();
    if (!audio.play(wave.data(), wave.size()))
        return {-1, -1};
    double call = msSince(begin);
    std::size_t whole = audio.queuedBytes();
    while (audio.queuedBytes() == whole && msSince(begin) < 1000)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    return {call, msSince(begin)};
}

// Settles as the host does before each sleep of its 100 ms ticks, until the condition holds.
template <class Condition>
void ticksUntil(platform::host::SdlAudio& audio, Condition condition)
{
    for (int ticks = 0; ticks < 100 && !condition(); ++ticks) {
        audio.settle();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

void report(const char* what, std::vector<Start> starts)
{
    auto field = [&](auto member) {
        std::vector<double> values;
        for (const Start& s : starts)
            values.push_back(s.*member);
        std::sort(values.begin(), values.end());
        return std::pair{values[values.size() / 2], values.back()};
    };
    auto [callMedian, callWorst] = field(&Start::call);
    auto [startMedian, startWorst] = field(&Start::start);
    std::printf("%-34s play() %6.2f ms median, %6.2f worst; sound started after %6.2f ms median, %6.2f worst\n", what,
                callMedian, callWorst, startMedian, startWorst);
}

} // namespace

int main(int argc, char** argv)
{
    bench::readCommandLine(argc, argv, usage, 1);
    int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::ifstream in(std::filesystem::path(OSSIVANT_SOURCE_DIR) / "resources" / "sound00.wav", std::ios::binary);
    std::vector<std::uint8_t> wave(std::istreambuf_iterator<char>(in), {});
    Clock::time_point opening = Clock::now();
    platform::host::SdlAudio audio;
    if (audio.deviceCount() == 0)
        return 1;
    std::printf("output %s opened in %.2f ms; closed after %lld ms of silence\n", SDL_GetCurrentAudioDriver(),
                msSince(opening), static_cast<long long>(platform::host::SdlAudio::closeAfterSilence.count()));
    std::vector<Start> open, reopened;
    for (int round = 0; round < rounds; ++round) {
        ticksUntil(audio, [&] { return audio.held(); });
        open.push_back(timedPlay(audio, wave));
        ticksUntil(audio, [&] { return !audio.isOpen(); });
        reopened.push_back(timedPlay(audio, wave));
    }
    report("open, held between sounds:", open);
    report("closed after a silence, reopened:", reopened);
    return 0;
}
