// The SDL wave device on a PulseAudio server of the test's own (a null sink, no hardware, as the
// display benchmark runs it), where every output is a stream and several may be open: a sound
// never waits behind the silence of the last period handed over, nor behind a sound still
// playing; it goes to a fresh stream at once, the old one closes aside, and no sound is lost or
// cut short but by the next.
#include "platform/host/sdl/sdl_audio_steps.h"
#include "platform/support/run_support.h"
#include "platform/support/test_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace platform::host;
using namespace hosttest;

namespace {

// The server and the device, for the whole test program: the device leaves its output to the
// end of the process, as the program does.
struct SoundServer {
    ScratchFolder folder{"sound-server"};
    std::unique_ptr<Process> server;
    SdlAudio* audio = nullptr;

    SoundServer()
    {
        std::string socket = (folder / "native").string();
        std::string home = folder.path().string();
        server = std::make_unique<Process>(
            std::vector<std::string>{"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--log-level=error",
                                     "-L", "module-null-sink sink_name=test", "-L",
                                     "module-native-protocol-unix auth-anonymous=1 socket=" + socket},
            std::vector<std::string>{"HOME=" + home, "XDG_RUNTIME_DIR=" + home, "PULSE_RUNTIME_PATH=" + home + "/pulse",
                                     "DBUS_SESSION_BUS_ADDRESS="});
        for (int waits = 0; waits < 100 && !std::filesystem::exists(socket); ++waits)
            sleepMs(50);
        ::setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
        ::setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
        audio = new SdlAudio;
    }
};

SdlAudio* serverAudio()
{
    static SdlAudio* audio = [] {
        if (!haveTool("pulseaudio"))
            return static_cast<SdlAudio*>(nullptr);
        static SoundServer running;
        return running.audio;
    }();
    return audio;
}

// What comes between a sound and the next, and what the next must find: whether it opened an
// output of its own, and whether the first was handed over whole or cut off by the second.
struct NextSoundCase {
    const char* name;
    const char* first;
    void (*between)(SdlAudio&, std::uint64_t begun);
    bool freshOutput;
    bool firstWhole;
};

const NextSoundCase nextSoundCases[] = {
    {"AtRest", "sound01.wav", [](SdlAudio& audio, std::uint64_t) { untilAtRest(audio); }, false, true},
    // The click is handed over in one period, most of it silence, which is still to play.
    {"RightAfterTheLastSamples", "sound01.wav",
     [](SdlAudio& audio, std::uint64_t) { ticksUntil(audio, [&] { return audio.held(); }); }, true, true},
    {"WhileTheFirstIsHandedOver", "sound00.wav", [](SdlAudio& audio, std::uint64_t begun) { untilBegun(audio, begun); },
     true, false},
    {"AfterTheOutputClosed", "sound01.wav",
     [](SdlAudio& audio, std::uint64_t) { ticksUntil(audio, [&] { return !audio.isOpen(); }); }, true, true},
};

class NextSound : public ::testing::TestWithParam<NextSoundCase> { };

TEST_P(NextSound, StartsAtOnceAndPlaysWhole)
{
    const NextSoundCase& c = GetParam();
    SdlAudio* audio = serverAudio();
    ASSERT_NE(audio, nullptr) << "pulseaudio is not installed (scripts/setup installs it)";
    ASSERT_EQ(audio->deviceCount(), 1) << "the sound server did not take the stream";
    untilAtRest(*audio);
    std::vector<std::uint8_t> first = resourceWave(c.first);
    std::vector<std::uint8_t> second = resourceWave("sound01.wav");
    SdlAudio::Fed before = audio->fed();
    ASSERT_TRUE(audio->play(first.data(), first.size()));
    c.between(*audio, before.begun);
    SdlAudio::Fed between = audio->fed();
    ASSERT_TRUE(audio->play(second.data(), second.size()));
    untilBegun(*audio, between.begun);
    SdlAudio::Fed started = audio->fed();
    ticksUntil(*audio, [&] { return audio->held(); });
    SdlAudio::Fed after = audio->fed();

    EXPECT_EQ(after.begun - before.begun, 2u);
    EXPECT_EQ(started.lastBehind.count(), 0) << "the second sound waited behind what was handed over before it";
    EXPECT_EQ(after.outputsOpened - between.outputsOpened, c.freshOutput ? 1u : 0u);
    EXPECT_EQ(after.whole - before.whole, c.firstWhole ? 2u : 1u) << "a sound was cut short, or the first not cut off";
    EXPECT_TRUE(audio->isOpen());
}

INSTANTIATE_TEST_SUITE_P(SdlAudio, NextSound, ::testing::ValuesIn(nextSoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The show types a character every other tick with a click of about a tick's length: every
// click plays whole, none waits behind the one before, and they share one stream.
TEST(SdlAudio, ClicksAtTheTypingPacePlayWholeOnOneStream)
{
    SdlAudio* audio = serverAudio();
    ASSERT_NE(audio, nullptr) << "pulseaudio is not installed (scripts/setup installs it)";
    ASSERT_EQ(audio->deviceCount(), 1) << "the sound server did not take the stream";
    std::vector<std::uint8_t> click = resourceWave("sound01.wav");
    // A server whose sink was idle takes a fresh stream's first period at once and asks for the
    // next only when its long idle timer ends: the typing starts on a stream that has played a few
    // sounds (after one alone, a click was lost in about half the runs of a fresh server).
    for (int warm = 0; warm < 3; ++warm) {
        ASSERT_TRUE(audio->play(click.data(), click.size()));
        untilAtRest(*audio);
    }
    SdlAudio::Fed before = audio->fed();
    std::chrono::microseconds longestWait{};
    constexpr int clicks = 10;
    for (int typed = 0; typed < clicks; ++typed) {
        std::uint64_t begun = audio->fed().begun;
        ASSERT_TRUE(audio->play(click.data(), click.size()));
        untilBegun(*audio, begun);
        longestWait = std::max(longestWait, audio->fed().lastBehind);
        for (int ticks = 0; ticks < 2; ++ticks) {
            audio->settle();
            sleepMs(100);
        }
    }
    ticksUntil(*audio, [&] { return audio->held(); });
    SdlAudio::Fed after = audio->fed();
    EXPECT_EQ(after.begun - before.begun, std::uint64_t(clicks));
    EXPECT_EQ(after.whole - before.whole, std::uint64_t(clicks));
    EXPECT_EQ(longestWait.count(), 0);
    EXPECT_EQ(after.outputsOpened, before.outputsOpened) << "the clicks did not share the stream";
}

// Sounds asked for faster than an output closes: the first cut opens a fresh output, and while
// the old one closes aside the next cut off each other there; the last plays whole.
TEST(SdlAudio, WhileAnOutputClosesAsideSoundsCutEachOtherInPlace)
{
    SdlAudio* audio = serverAudio();
    ASSERT_NE(audio, nullptr) << "pulseaudio is not installed (scripts/setup installs it)";
    ASSERT_EQ(audio->deviceCount(), 1) << "the sound server did not take the stream";
    untilAtRest(*audio);
    std::vector<std::uint8_t> sound = resourceWave("sound00.wav");
    std::vector<std::uint8_t> click = resourceWave("sound01.wav");
    SdlAudio::Fed before = audio->fed();
    ASSERT_TRUE(audio->play(sound.data(), sound.size()));
    untilBegun(*audio, before.begun);
    for (int cuts = 0; cuts < 3; ++cuts) {
        ASSERT_TRUE(audio->play(click.data(), click.size()));
        sleepMs(20);
    }
    ticksUntil(*audio, [&] { return audio->held(); });
    SdlAudio::Fed after = audio->fed();
    EXPECT_EQ(after.outputsOpened - before.outputsOpened, 1u);
    EXPECT_GE(after.whole - before.whole, 1u) << "the last click was not played whole";
    EXPECT_LT(after.whole - before.whole, after.begun - before.begun) << "the first sound was not cut off";
}

} // namespace
