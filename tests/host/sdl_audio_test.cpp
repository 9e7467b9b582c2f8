// The SDL wave device on SDL's dummy driver, which paces its sound thread as a real device
// does: the thread sleeps between sounds, and a sound is fed to its end before it does.
#include "host/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

using namespace platform::host;

namespace {

std::vector<std::uint8_t> resourceWave(const std::string& name)
{
    std::ifstream in(std::filesystem::path(OSSIVANT_SOURCE_DIR) / "resources" / name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Wake-ups so far of SDL's sound threads: each voluntary context switch is one.
long soundThreadWakeups()
{
    long total = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (!std::getline(comm, name) || name.rfind("SDLAudio", 0) != 0)
            continue;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                total += std::stol(line.substr(line.find(':') + 1));
    }
    return total;
}

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Whether the sound thread stays asleep for a while, once it has finished the period it was in.
bool threadRests()
{
    sleepMs(300);
    long before = soundThreadWakeups();
    sleepMs(400);
    return soundThreadWakeups() == before;
}

} // namespace

TEST(SdlAudio, TheSoundThreadSleepsBetweenSoundsAndFeedsASoundToItsEnd)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio;
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(audio.deviceCount(), 1);
    EXPECT_TRUE(audio.held());
    EXPECT_TRUE(threadRests()) << "before any sound";

    // 767 ms: nine of the thread's periods. The host settles before every sleep of the loop;
    // the device rests only once the last of the sound has gone to it.
    std::vector<std::uint8_t> wave = resourceWave("sound00.wav");
    ASSERT_TRUE(audio.play(wave.data(), wave.size()));
    long playing = soundThreadWakeups();
    int ticks = 0;
    for (; ticks < 50 && !audio.held(); ++ticks) {
        audio.settle();
        sleepMs(100);
    }
    EXPECT_TRUE(audio.held());
    EXPECT_GE(ticks, 7) << "the device rested before the sound was all fed";
    EXPECT_GT(soundThreadWakeups(), playing);
    EXPECT_TRUE(threadRests()) << "after the sound";

    // A sound that is not a wave leaves the device at rest.
    const std::uint8_t junk[] = {'R', 'I', 'F', 'F', 0, 0};
    EXPECT_FALSE(audio.play(junk, sizeof junk));
    EXPECT_TRUE(audio.held());
}
