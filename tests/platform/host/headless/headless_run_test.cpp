// The real binary on the headless host: its options, the trace of a run, the end by its own
// path, input that ends the saver, captures, fault injection and the second instance.
#include "host/instance_lock.h"
#include "platform/support/run_support.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace hosttest;

namespace {

// Starts the built program as a child process and judges it by its exit code and the files it
// leaves. Each test has its own scratch folder, with the profile inside it.
class HeadlessRun : public testing::Test {
protected:
    void SetUp() override
    {
        binary = ossivantBinary();
        // A skip in SetUp keeps the test body from running, so the tests may use binary and
        // scratch without checking them.
        if (!binary)
            GTEST_SKIP() << "the ossivant binary is not built yet";
        scratch.emplace(testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    // Runs a headless saver with its own profile folder and trace; returns the exit code.
    int runSaver(const std::string& options, const std::string& commandLine = "/s")
    {
        // Both output streams go to one file, which the next call replaces. The options come
        // before the command line that selects the saver or its dialog.
        return run(binary->string() + " --headless --profile-dir " + (*scratch / "profile").string() + " --trace " +
                   trace().string() + " " + options + " " + commandLine + " >" + (*scratch / "out").string() + " 2>&1");
    }
    std::filesystem::path trace() const { return *scratch / "trace.jsonl"; }
    std::vector<std::string> traceLines() const { return readLines(trace()); }

    std::optional<std::filesystem::path> binary;
    std::optional<ScratchFolder> scratch;
};

} // namespace

TEST_F(HeadlessRun, HelpVersionAndUsageErrors)
{
    EXPECT_EQ(run(binary->string() + " --help >" + (*scratch / "help").string()), 0);
    EXPECT_NE(readText(*scratch / "help").find("--capture-at"), std::string::npos);
    EXPECT_EQ(run(binary->string() + " --version >" + (*scratch / "version").string()), 0);
    // rfind from position 0 succeeds only at the very start, so this checks a prefix.
    EXPECT_EQ(readText(*scratch / "version").rfind("ossivant ", 0), 0u);
    // 2 is the answer to an option whose value cannot be used; the resource kind in the next line
    // gets the same.
    EXPECT_EQ(run(binary->string() + " --headless --ticks none /s 2>/dev/null"), 2);
    EXPECT_EQ(run(binary->string() + " --headless --fail-create nothing:1 /s 2>/dev/null"), 2);
    std::ofstream(*scratch / "bad-input") << "3 key 27\n4 wiggle\n";
    EXPECT_EQ(run(binary->string() + " --headless --input " + (*scratch / "bad-input").string() + " /s 2>" +
                  (*scratch / "err").string()),
              2);
    EXPECT_NE(readText(*scratch / "err").find("bad-input:2:"), std::string::npos);
    // A folder given as the input file has to be refused too, with its path in the message.
    EXPECT_EQ(run(binary->string() + " --headless --input " + scratch->path().string() + " /s 2>" +
                  (*scratch / "err").string()),
              2);
    EXPECT_NE(readText(*scratch / "err").find(scratch->path().string()), std::string::npos);
    // A word that is no option: the usage and 1, as other hacks answer; an ignored option is noted.
    EXPECT_EQ(run(binary->string() + " -root /c 2>" + (*scratch / "err").string()), 1);
    EXPECT_NE(readText(*scratch / "err").find("Usage: ossivant"), std::string::npos);
    EXPECT_EQ(run(binary->string() + " --headless --ticks 1 --no-audio -delay 20000 --profile-dir " +
                  (*scratch / "profile").string() + " /s 2>" + (*scratch / "err").string()),
              0);
    // The note must be the first output, and the run above still ended with 0.
    EXPECT_EQ(readText(*scratch / "err").rfind("ossivant: -delay is ignored: ", 0), 0u) << readText(*scratch / "err");
}

// The headless program alone shares the Linux program's start-up: the same run, key, trace and
// captures from the same command line, and a clear refusal of a run that needs a display.
TEST_F(HeadlessRun, HeadlessProgramAloneRunsAsTheLinuxProgramDoes)
{
    std::optional<std::filesystem::path> alone = ossivantBinary("ossivant-headless");
    // SetUp has already found the main program, so a missing second one is a failure here and not
    // a reason to skip.
    ASSERT_TRUE(alone) << "the headless program is built with ossivant";
    // The key comes at tick 150 of 200, so the end by input is compared as well as the ticks
    // before it.
    std::ofstream(*scratch / "input") << "150 key 27\n";
    // Each program gets its own profile, trace and capture folder, and shares the seed and the
    // input file, so differences come from the programs.
    auto runWith = [&](const std::filesystem::path& program, const std::string& name) {
        return run(program.string() + " --headless --seed 4242 --ticks 200 --profile-dir " +
                   (*scratch / (name + "-profile")).string() + " --trace " + (*scratch / (name + ".jsonl")).string() +
                   " --capture " + (*scratch / name).string() + " --capture-at 60 --input " +
                   (*scratch / "input").string() + " /s");
    };
    ASSERT_EQ(runWith(*binary, "linux"), 0);
    ASSERT_EQ(runWith(*alone, "alone"), 0);
    EXPECT_EQ(readText(*scratch / "alone.jsonl"), readText(*scratch / "linux.jsonl"));
    // Two empty traces would also be equal; this makes sure that a real run was compared.
    EXPECT_GT(readLines(*scratch / "linux.jsonl").size(), 100u);
    for (const auto& shot : std::filesystem::directory_iterator(*scratch / "linux"))
        EXPECT_EQ(readText(*scratch / "alone" / shot.path().filename()), readText(shot.path())) << shot.path();
    EXPECT_EQ(run(alone->string() + " /s 2>" + (*scratch / "err").string()), 2);
    EXPECT_NE(readText(*scratch / "err").find("run it with --headless"), std::string::npos);
}

TEST_F(HeadlessRun, TraceHasOneLinePerTickThenTheExit)
{
    ASSERT_EQ(runSaver("--seed 1000 --ticks 60"), 0) << readText(*scratch / "out");
    auto lines = traceLines();
    // 60 ticks and the exit line. The loop indexes the lines, so a wrong count has to stop the
    // test.
    ASSERT_EQ(lines.size(), 61u);
    long previousMs = 1000;
    for (std::size_t i = 0; i < 60; ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_EQ(field(lines[i], "tick"), std::to_string(i + 1));
        // A missing time becomes 0, which fails the check below instead of throwing.
        long ms = std::stol(field(lines[i], "ms").value_or("0"));
        EXPECT_GT(ms, previousMs);
        previousMs = ms;
        ASSERT_TRUE(field(lines[i], "objects").has_value());
        ASSERT_TRUE(field(lines[i], "sound").has_value());
        std::string state = field(lines[i], "state").value_or("");
        // Index 53 is tick 54, the last one of loading; the show runs from tick 55 on. field()
        // gives the raw JSON text, so a string keeps its quotes.
        EXPECT_EQ(state, i < 54 ? "\"loading\"" : "\"running\"");
    }
    EXPECT_EQ(lines.back(), "{\"exit\": 0, \"objects\": 0}");
}

// The configuration dialog has no show: its steps carry its windows, not a show's state.
TEST_F(HeadlessRun, ConfigurationStepsCarryNoShow)
{
    // The dialog ends with 1 here, where the saver runs above end with 0.
    ASSERT_EQ(runSaver("--ticks 3", "/c"), 1) << readText(*scratch / "out");
    auto lines = traceLines();
    ASSERT_EQ(lines.size(), 4u);
    // A field that is present with null reads as the text null, while a field that is absent gives
    // no value; the loop below relies on that difference.
    EXPECT_EQ(field(lines[0], "state"), "null");
    EXPECT_EQ(field(lines[0], "sound"), "-1");
    for (const char* showField : {"part", "pause", "phase", "dirty"})
        EXPECT_FALSE(field(lines[0], showField).has_value()) << showField;
    EXPECT_NE(lines[0].find("\"caption\": \"Ossivant\""), std::string::npos);
}

TEST_F(HeadlessRun, SameSeedSameRun)
{
    ASSERT_EQ(runSaver("--seed 77 --ticks 120"), 0);
    // The second run writes to the same trace path, so the first run's lines are copied before it
    // starts.
    auto first = traceLines();
    ASSERT_EQ(runSaver("--seed 77 --ticks 120"), 0);
    EXPECT_EQ(traceLines(), first);
}

TEST_F(HeadlessRun, KeyEndsTheSaverBeforeTheLastTick)
{
    // The line with # is passed over as a comment; the key is due before tick 5.
    std::ofstream(*scratch / "input") << "# a key while loading\n5 key 32\n";
    ASSERT_EQ(runSaver("--ticks 100 --input " + (*scratch / "input").string()), 0);
    auto lines = traceLines();
    ASSERT_FALSE(lines.empty());
    // With the exit line, 5 lines mean that the saver ended after tick 4 and 6 that one more tick
    // came through.
    EXPECT_LE(lines.size(), 6u); // ticks 1 to 4 at least, never up to 100
    EXPECT_GE(lines.size(), 5u);
    EXPECT_EQ(lines.back(), "{\"exit\": 0, \"objects\": 0}");
}

TEST_F(HeadlessRun, CaptureShowsTheStatusLineWhileLoading)
{
    ASSERT_EQ(runSaver("--ticks 3 --capture " + (*scratch / "shots").string() + " --capture-at 1,3"), 0);
    auto picture = readPng(*scratch / "shots" / "tick-000003.png");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 640);
    EXPECT_EQ(picture->height, 480);
    EXPECT_GT(countColour(*picture, 0xFFFFFF, 10, 10, 400, 40), 50); // the text at (10, 10)
    // From row 60 down there must be no white at all, so the text stays on its one line.
    EXPECT_EQ(countColour(*picture, 0xFFFFFF, 0, 60, 640, 480), 0);
    EXPECT_TRUE(std::filesystem::exists(*scratch / "shots" / "tick-000001.png"));
    // Tick 2 was not in the list, so no file may exist for it.
    EXPECT_FALSE(std::filesystem::exists(*scratch / "shots" / "tick-000002.png"));
}

TEST_F(HeadlessRun, HiddenResourceTurnsTheShowIntoTheFailureLine)
{
    // 58 ticks leave four after loading ends. The missing resource does not change the exit code.
    ASSERT_EQ(runSaver("--ticks 58 --hide-resource SKULL00"), 0);
    auto lines = traceLines();
    ASSERT_EQ(lines.size(), 59u);
    EXPECT_EQ(field(lines[53], "state"), "\"loading\"");
    // Ticks 55 to 58: the failure appears on the tick where the show would otherwise start
    // running.
    for (std::size_t i = 54; i < 58; ++i)
        EXPECT_EQ(field(lines[i], "state"), "\"failed\"") << lines[i];
    EXPECT_EQ(lines.back(), "{\"exit\": 0, \"objects\": 0}");
}

TEST_F(HeadlessRun, SecondSaverEndsAtOnce)
{
    // The test itself plays the first saver. The lock path comes from the profile folder that
    // runSaver passes on, and the lock has to stay held until that run has ended.
    platform::host::InstanceLock first;
    ASSERT_EQ(first.acquire(platform::host::instanceLockPath((*scratch / "profile").string())).result,
              platform::host::LockResult::Taken);
    ASSERT_EQ(runSaver("--ticks 10"), 0);
    // No tick was traced, so the second saver ended before its first timer message, and with a
    // normal exit.
    EXPECT_EQ(traceLines(), (std::vector<std::string>{"{\"exit\": 0, \"objects\": 0}"}));
    EXPECT_NE(readText(*scratch / "out").find("another saver holds"), std::string::npos) << "says why it ended";
}

TEST_F(HeadlessRun, RecordingIsAWholeWavFileOfTheRun)
{
    ASSERT_EQ(runSaver("--ticks 400 --audio-out " + (*scratch / "run.wav").string()), 0) << readText(*scratch / "out");
    std::string wav = readText(*scratch / "run.wav");
    // The header takes 44 bytes; a shorter file must stop the test before the reads below go past
    // its end.
    ASSERT_GT(wav.size(), 44u);
    // Reads four bytes, lowest first. Each goes through uint8_t, because a negative char would
    // otherwise spread its sign over the higher bits.
    auto le32 = [&](std::size_t at) {
        return std::uint32_t(std::uint8_t(wav[at])) | std::uint32_t(std::uint8_t(wav[at + 1])) << 8 |
               std::uint32_t(std::uint8_t(wav[at + 2])) << 16 | std::uint32_t(std::uint8_t(wav[at + 3])) << 24;
    };
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The RIFF size leaves out the 8 bytes before its content, and the data size at offset 40
    // leaves out the 44 bytes of header. Both are right only if the header was completed for the
    // final length.
    EXPECT_EQ(le32(4), wav.size() - 8);
    EXPECT_EQ(le32(40), wav.size() - 44);
    // Index 399 is tick 400, the last one, so this is the virtual time at which the sound has to
    // end.
    long ms = std::stol(field(traceLines()[399], "ms").value_or("0"));
    // Two bytes a sample at 22050 samples a second: 20000 ms would be 441000 samples, or 882000
    // bytes. The product fits 32 bits up to about 194 seconds.
    EXPECT_EQ(le32(40) / 2, std::uint32_t(ms) * 22050u / 1000u);

    // The folder absent does not exist, so the file cannot be created; the code is 3, as for a GIF
    // that cannot be written.
    EXPECT_EQ(runSaver("--ticks 5 --audio-out " + (*scratch / "absent" / "run.wav").string()), 3);
    EXPECT_NE(readText(*scratch / "out").find("cannot create"), std::string::npos);
}
