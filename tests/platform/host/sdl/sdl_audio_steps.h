// Steps the SDL wave device's tests take as the host does: resources read as the program holds
// them, ticks of 100 ms that settle the device before each sleep, and waits on what the
// callbacks have handed over.
#pragma once

#include "host/sdl/sdl_audio.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace hosttest {

inline std::vector<std::uint8_t> resourceWave(const std::string& name)
{
    std::ifstream in(std::filesystem::path(OSSIVANT_SOURCE_DIR) / "resources" / name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Ticks as the host's, settling before each, until the condition holds or five seconds passed.
template <class Condition>
void ticksUntil(platform::host::SdlAudio& audio, Condition condition)
{
    for (int ticks = 0; ticks < 50 && !condition(); ++ticks) {
        audio.settle();
        sleepMs(100);
    }
}

// Until the sound thread has taken the first samples of a sound after the begun ones.
inline void untilBegun(const platform::host::SdlAudio& audio, std::uint64_t begun)
{
    for (int waits = 0; waits < 500 && audio.fed().begun == begun; ++waits)
        sleepMs(2);
}

// Until everything has been handed over and has played: the sound thread rests, the silence
// of its last period is over, and no output closes aside.
inline void untilAtRest(platform::host::SdlAudio& audio)
{
    ticksUntil(audio, [&] { return audio.rests() && !audio.closingAside(); });
    sleepMs(300);
}

} // namespace hosttest
