// What the SDL wave device costs the host's thread and how soon a sound starts: play() on an
// open output whose sound thread rests, right after a sound's last samples were handed over
// (the silence of its last period still to play), at the show's typing pace, and on an output
// closed after a silence and opened again. A sound starts when the callback hands its first
// samples over; "behind" is what of the output's earlier periods was still to play then, which
// the sound waits out. Runs on the output SDL picks (SDL_AUDIODRIVER, PULSE_SERVER as set;
// bench/display.py --pulse runs it on its own server).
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
    "The host thread's time in play(), the time until the sound's first samples are handed over and\n"
    "what of earlier periods it waits behind, over ROUNDS sounds (default 10) of each case: an open\n"
    "output at rest, right after a sound, the typing click every 200 ms, and an output closed after a\n"
    "silence and opened again; on the output SDL picks (SDL_AUDIODRIVER, PULSE_SERVER).\n";

using platform::host::SdlAudio;
using Clock = SdlAudio::Clock;

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Start {
    double call;   // ms in play()
    double start;  // ms from the call until the first samples were handed over
    double behind; // ms of earlier periods still to play then
};

std::vector<std::uint8_t> resourceWave(const char* name)
{
    std::ifstream in(std::filesystem::path(OSSIVANT_SOURCE_DIR) / "resources" / name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Plays the wave and waits, polling, until its first samples have been handed over.
Start timedPlay(SdlAudio& audio, const std::vector<std::uint8_t>& wave)
{
    std::uint64_t begun = audio.fed().begun;
    Clock::time_point asked = Clock::now();
    if (!audio.play(wave.data(), wave.size()))
        return {-1, -1, -1};
    double call = msBetween(asked, Clock::now());
    while (audio.fed().begun == begun && msBetween(asked, Clock::now()) < 1000)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    SdlAudio::Fed fed = audio.fed();
    return {call, msBetween(asked, fed.lastBegun), std::chrono::duration<double, std::milli>(fed.lastBehind).count()};
}

// Settles as the host does before each sleep of its 100 ms ticks, until the condition holds.
template <class Condition>
void ticksUntil(SdlAudio& audio, Condition condition)
{
    for (int ticks = 0; ticks < 100 && !condition(); ++ticks) {
        audio.settle();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

void report(const char* what, std::vector<Start> starts, std::uint64_t outputsOpened)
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
    auto [behindMedian, behindWorst] = field(&Start::behind);
    std::printf("%-24s play() %5.2f ms median, %5.2f worst; handed over after %5.2f, %6.2f; behind %6.1f, %6.1f; "
                "%llu outputs opened\n",
                what, callMedian, callWorst, startMedian, startWorst, behindMedian, behindWorst,
                static_cast<unsigned long long>(outputsOpened));
}

} // namespace

int main(int argc, char** argv)
{
    bench::readCommandLine(argc, argv, usage, 1);
    int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::vector<std::uint8_t> sound = resourceWave("sound00.wav");
    std::vector<std::uint8_t> click = resourceWave("sound01.wav");
    Clock::time_point opening = Clock::now();
    SdlAudio audio;
    if (audio.deviceCount() == 0)
        return 1;
    std::printf("output %s opened in %.2f ms; a period of %d samples; closed after %lld ms of silence\n",
                SDL_GetCurrentAudioDriver(), msBetween(opening, Clock::now()), audio.periodSamples(),
                static_cast<long long>(SdlAudio::closeAfterSilence.count()));
    struct Case {
        const char* name;
        std::vector<Start> starts{};
        std::uint64_t outputsOpened = 0;
    };
    Case resting{"open, at rest:"}, after{"right after a sound:"}, typing{"clicks 200 ms apart:"},
        reopened{"closed, opened again:"};
    auto measure = [&](Case& into, auto before, const std::vector<std::uint8_t>& wave) {
        before();
        std::uint64_t opened = audio.fed().outputsOpened;
        into.starts.push_back(timedPlay(audio, wave));
        into.outputsOpened += audio.fed().outputsOpened - opened;
    };
    auto untilHeld = [&] { ticksUntil(audio, [&] { return audio.held(); }); };
    for (int round = 0; round < rounds; ++round) {
        measure(
            resting,
            [&] {
                untilHeld();
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            },
            sound);
        measure(after, untilHeld, sound);
        untilHeld();
        Clock::time_point next = Clock::now();
        for (int clicks = 0; clicks < 5; ++clicks, next += std::chrono::milliseconds(200))
            measure(
                typing, [&] { std::this_thread::sleep_until(next); }, click);
        measure(
            reopened,
            [&] {
                untilHeld();
                ticksUntil(audio, [&] { return !audio.isOpen(); });
            },
            sound);
    }
    for (const Case* each : {&resting, &after, &typing, &reopened})
        report(each->name, each->starts, each->outputsOpened);
    return 0;
}
