// The SDL wave device on SDL's dummy driver, which paces its sound thread as a real device
// does: the thread sleeps between sounds, and a sound is fed to its end before it does; the
// driver opens one output at a time, where a sound cuts off the one before in place; after a
// longer silence the output closes, and the next sound opens it again. Several outputs at once
// are tested on a sound server (sound_server/).
#include "platform/host/sdl/sdl_audio_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

using namespace platform::host;
using namespace hosttest;

namespace {

// The task folders of SDL's sound threads.
std::vector<std::filesystem::path> soundThreads()
{
    std::vector<std::filesystem::path> threads;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name.rfind("SDLAudio", 0) == 0)
            threads.push_back(task.path());
    }
    return threads;
}

// Wake-ups so far of SDL's sound threads: each voluntary context switch is one.
long soundThreadWakeups()
{
    long total = 0;
    for (const auto& task : soundThreads()) {
        std::ifstream status(task / "status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                total += std::stol(line.substr(line.find(':') + 1));
    }
    return total;
}

// One device for the whole test program: an SdlAudio leaves its device open when it goes, as
// the program does at its end.
SdlAudio& dummyAudio()
{
    static SdlAudio* audio = [] {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto* opened = new SdlAudio;
        ::unsetenv("SDL_AUDIODRIVER");
        return opened;
    }();
    return *audio;
}

// Ticks of 100 ms, settling before each as the host does, until the device rests: how long that
// took, in ms. A busy machine makes the ticks longer, never the time shorter.
long timeUntilHeld(SdlAudio& audio)
{
    auto start = std::chrono::steady_clock::now();
    for (int ticks = 0; ticks < 50 && !audio.held(); ++ticks) {
        audio.settle();
        sleepMs(100);
    }
    return long(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

void putLe32(std::vector<std::uint8_t>& wave, std::size_t at, std::uint32_t value)
{
    for (int byte = 0; byte < 4; ++byte)
        wave[at + std::size_t(byte)] = std::uint8_t(value >> (8 * byte));
}

// Drops the last samples of a wave image whose data chunk comes last, so that it differs in
// size from the one it was made from.
void dropLastSamples(std::vector<std::uint8_t>& wave, std::size_t count)
{
    const std::uint8_t data[] = {'d', 'a', 't', 'a'};
    auto chunk = std::search(wave.begin(), wave.end(), std::begin(data), std::end(data)) - wave.begin();
    wave.resize(wave.size() - count);
    putLe32(wave, 4, std::uint32_t(wave.size() - 8));
    putLe32(wave, std::size_t(chunk) + 4, std::uint32_t(wave.size() - std::size_t(chunk) - 8));
}

// Sets the sample rate (and byte rate, one byte a sample) of an 8-bit mono wave image.
void setRate(std::vector<std::uint8_t>& wave, std::uint32_t rate)
{
    putLe32(wave, 24, rate);
    putLe32(wave, 28, rate);
}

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
    SdlAudio& audio = dummyAudio();
    ASSERT_EQ(audio.deviceCount(), 1);
    EXPECT_TRUE(audio.held());
    EXPECT_TRUE(threadRests()) << "before any sound";

    // 767 ms: nine of the thread's periods. The host settles before every sleep of the loop;
    // the device rests only once the last of the sound has gone to it.
    std::vector<std::uint8_t> wave = resourceWave("sound00.wav");
    ASSERT_TRUE(audio.play(wave.data(), wave.size()));
    long playing = soundThreadWakeups();
    EXPECT_GE(timeUntilHeld(audio), 700) << "the device rested before the sound was all fed";
    EXPECT_TRUE(audio.held());
    EXPECT_GT(soundThreadWakeups(), playing);
    EXPECT_TRUE(threadRests()) << "after the sound";

    // A sound that is not a wave leaves the device at rest.
    const std::uint8_t junk[] = {'R', 'I', 'F', 'F', 0, 0};
    EXPECT_FALSE(audio.play(junk, sizeof junk));
    EXPECT_TRUE(audio.held());
}

TEST(SdlAudio, ASoundInPlaceOfAnotherPlaysItself)
{
    SdlAudio& audio = dummyAudio();
    ASSERT_EQ(audio.deviceCount(), 1);
    // The same bytes at twice the rate last half as long; then, in the same place and of the
    // same size, the sound at its own rate must play whole, not what was converted before.
    std::vector<std::uint8_t> wave = resourceWave("sound00.wav");
    dropLastSamples(wave, 2);
    setRate(wave, 44100);
    ASSERT_TRUE(audio.play(wave.data(), wave.size()));
    timeUntilHeld(audio);
    setRate(wave, 22050);
    ASSERT_TRUE(audio.play(wave.data(), wave.size()));
    // At twice the rate the device rests after about 500 ms.
    EXPECT_GE(timeUntilHeld(audio), 700) << "the sound played was the one converted before";
}

// The host settles before each sleep: once a sound has been fed to its end, the output stays
// open for closeAfterSilence, then closes, its sound thread with it; the next sound opens it
// again and plays whole.
TEST(SdlAudio, TheOutputClosesAfterASilenceAndOpensForTheNextSound)
{
    SdlAudio& audio = dummyAudio();
    ASSERT_EQ(audio.deviceCount(), 1);
    std::vector<std::uint8_t> wave = resourceWave("sound00.wav");
    ASSERT_TRUE(audio.play(wave.data(), wave.size()));
    auto held = std::chrono::steady_clock::now(); // as the tick that held the device began
    for (int ticks = 0; ticks < 50 && !audio.held(); ++ticks) {
        held = std::chrono::steady_clock::now();
        audio.settle();
        sleepMs(100);
    }
    ASSERT_TRUE(audio.isOpen());
    for (int ticks = 0; ticks < 50 && audio.isOpen(); ++ticks) {
        audio.settle();
        sleepMs(100);
    }
    EXPECT_FALSE(audio.isOpen());
    EXPECT_GE(std::chrono::steady_clock::now() - held, SdlAudio::closeAfterSilence) << "closed before the silence";
    EXPECT_TRUE(audio.held());
    for (int waits = 0; waits < 50 && !soundThreads().empty(); ++waits)
        sleepMs(100);
    EXPECT_TRUE(soundThreads().empty()) << "the closed output's sound thread runs on";

    ASSERT_TRUE(audio.play(wave.data(), wave.size()));
    EXPECT_TRUE(audio.isOpen());
    for (int waits = 0; waits < 50 && soundThreads().empty(); ++waits)
        sleepMs(20); // the new thread names itself as it starts
    EXPECT_EQ(soundThreads().size(), 1u);
    EXPECT_GE(timeUntilHeld(audio), 700) << "the sound after the reopening did not play whole";
}

// SDL's dummy driver, as some of a machine's, opens one output at a time: a sound asked for
// while another is handed over cuts it off there, and plays whole.
TEST(SdlAudio, OnADriverOfOneOutputASoundCutsOffTheOneBeforeInPlace)
{
    SdlAudio& audio = dummyAudio();
    ASSERT_EQ(audio.deviceCount(), 1);
    untilAtRest(audio);
    std::vector<std::uint8_t> sound = resourceWave("sound00.wav");
    std::vector<std::uint8_t> click = resourceWave("sound01.wav");
    SdlAudio::Fed before = audio.fed();
    ASSERT_TRUE(audio.play(sound.data(), sound.size()));
    untilBegun(audio, before.begun);
    ASSERT_TRUE(audio.play(click.data(), click.size()));
    untilBegun(audio, before.begun + 1);
    ticksUntil(audio, [&] { return audio.held(); });
    SdlAudio::Fed after = audio.fed();
    EXPECT_EQ(after.begun - before.begun, 2u);
    EXPECT_EQ(after.whole - before.whole, 1u) << "the first sound was not cut off, or the second not played whole";
    EXPECT_EQ(after.outputsOpened, before.outputsOpened);
}

// The host settles before the sleep that follows a tick, which may come before the sound thread
// has woken for the tick's sound: a sound asked for as the silence reaches closeAfterSilence
// plays, and the output stays open for it.
TEST(SdlAudio, ASoundAskedForAsTheSilenceRunsOutPlays)
{
    SdlAudio& audio = dummyAudio();
    ASSERT_EQ(audio.deviceCount(), 1);
    std::vector<std::uint8_t> click = resourceWave("sound01.wav");
    ASSERT_TRUE(audio.play(click.data(), click.size()));
    ticksUntil(audio, [&] { return audio.rests(); });
    ASSERT_TRUE(audio.isOpen());
    std::this_thread::sleep_for(SdlAudio::closeAfterSilence + std::chrono::milliseconds(100)); // a tick late
    SdlAudio::Fed before = audio.fed();
    ASSERT_TRUE(audio.play(click.data(), click.size()));
    audio.settle();
    EXPECT_TRUE(audio.isOpen());
    untilBegun(audio, before.begun);
    EXPECT_EQ(audio.fed().begun, before.begun + 1) << "the sound was closed away with the output";
}
