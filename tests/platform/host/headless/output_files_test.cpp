// The files a headless run writes: each opened before the run without waiting on what is at its
// path, and each that cannot be written whole named with its reason, its partial file removed.
#include "platform/support/run_support.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

using namespace hosttest;

namespace {

struct OutputCase {
    const char* name;
    const char* option;
};

void PrintTo(const OutputCase& c, std::ostream* out) { *out << c.name; }

const OutputCase outputCases[] = {
    {"trace", "--trace"},
    {"recording", "--record"},
    {"sound", "--audio-out"},
};

class Outputs : public testing::TestWithParam<OutputCase> {
protected:
    void SetUp() override
    {
        binary = ossivantBinary();
        if (!binary)
            GTEST_SKIP() << "the ossivant binary is not built yet";
        scratch.emplace(std::string("outputs_") + GetParam().name);
    }
    // The run's exit code; its standard error in `errors`. A run that hangs is ended by timeout (124).
    int runWith(const std::string& path, int ticks = 5, const std::string& before = "")
    {
        // Beside the output under test, a trace that can be written (unless the trace is the one under test).
        std::string trace = tracing() ? "" : " --trace " + (*scratch / "run.jsonl").string();
        int code = run(before + "timeout 60 " + binary->string() + " --headless --ticks " + std::to_string(ticks) +
                       " --profile-dir " + (*scratch / "profile").string() + trace + " " + GetParam().option + " " +
                       path + " /s 2>" + (*scratch / "err").string());
        errors = readText(*scratch / "err");
        return code;
    }
    bool tracing() const { return std::string(GetParam().option) == "--trace"; }

    std::optional<std::filesystem::path> binary;
    std::optional<ScratchFolder> scratch;
    std::string errors;
};

} // namespace

TEST_P(Outputs, AFifoThatNobodyReadsIsRefusedBeforeTheRun)
{
    const auto fifo = *scratch / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(runWith(fifo.string()), 3) << errors;
    EXPECT_NE(errors.find(fifo.string() + ": it is a FIFO that nobody reads"), std::string::npos) << errors;
    if (!tracing()) {
        EXPECT_EQ(readText(*scratch / "run.jsonl"), "") << "no tick ran";
    }
}

TEST_P(Outputs, AFullDiskIsNamedWithItsReason)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    EXPECT_EQ(runWith("/dev/full", 100), 3) << errors;
    EXPECT_NE(errors.find("ossivant: cannot write /dev/full: No space left on device"), std::string::npos) << errors;
    if (!tracing()) {
        EXPECT_EQ(errors.find("run.jsonl"), std::string::npos) << errors;
        EXPECT_EQ(readLines(*scratch / "run.jsonl").size(), 101u) << "the other outputs are whole";
    }
}

// The file size limit of the shell stands in for a disk that fills up during the run.
TEST_P(Outputs, AFileCutShortIsRemovedAndNamedWithItsReason)
{
    const auto path = *scratch / "out";
    // 64 blocks (32 KB or more), far less than each output of 600 ticks.
    EXPECT_EQ(runWith(path.string(), 600, "trap '' XFSZ; ulimit -f 64; "), 3) << errors;
    EXPECT_NE(errors.find("ossivant: cannot write " + path.string() + ": File too large"), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(path)) << "a partial file stays behind";
}

TEST_P(Outputs, AFileInAMissingFolderIsRefusedBeforeTheRun)
{
    const auto path = *scratch / "no-folder" / "out";
    EXPECT_EQ(runWith(path.string()), 3) << errors;
    EXPECT_NE(errors.find("ossivant: cannot create " + path.string() + ": No such file or directory"),
              std::string::npos)
        << errors;
}

INSTANTIATE_TEST_SUITE_P(Table, Outputs, testing::ValuesIn(outputCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct SameFileCase {
    const char* name;
    const char* options; // FILE, DIR and PROFILE stand for a file, its folder and the profile
    const char* message;
};

void PrintTo(const SameFileCase& c, std::ostream* out) { *out << c.name; }

const SameFileCase sameFileCases[] = {
    {"trace_and_recording", "--trace FILE --record FILE", "--trace and --record name the same file"},
    {"input_and_trace", "--input FILE --trace FILE", "--input and --trace name the same file"},
    {"sound_and_a_capture", "--audio-out DIR/tick-000003.png --capture DIR --capture-at 3",
     "--audio-out and --capture name the same file"},
    {"trace_and_the_profile", "--trace PROFILE", "--trace and the profile name the same file"},
    {"recording_through_another_spelling", "--record FILE --count-creations DIR/../out/./file",
     "--record and --count-creations name the same file"},
};

class SameFile : public testing::TestWithParam<SameFileCase> { };

std::string replaced(std::string text, const std::string& word, const std::string& by)
{
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + by.size()))
        text.replace(at, word.size(), by);
    return text;
}

} // namespace

// The input script or the profile is never overwritten by an output, nor one output by another.
TEST_P(SameFile, IsRefusedBeforeTheRunWithCode2)
{
    const SameFileCase& c = GetParam();
    auto binary = ossivantBinary();
    if (!binary)
        GTEST_SKIP() << "the ossivant binary is not built yet";
    ScratchFolder scratch(std::string("same_file_") + c.name);
    std::filesystem::create_directories(scratch / "profile");
    std::filesystem::create_directories(scratch / "out");
    const std::string keep = "[ScreenSaver.Ossivant]\nPWProtected=0\n";
    std::ofstream(scratch / "profile" / "control.ini") << keep;
    std::string options = replaced(c.options, "PROFILE", (scratch / "profile" / "control.ini").string());
    options =
        replaced(replaced(options, "FILE", (scratch / "out" / "file").string()), "DIR", (scratch / "out").string());
    std::ofstream(scratch / "out" / "file") << "5 key 65\n";
    int code = run(binary->string() + " --headless --ticks 5 --profile-dir " + (scratch / "profile").string() + " " +
                   options + " /s 2>" + (scratch / "err").string());
    std::string errors = readText(scratch / "err");
    EXPECT_EQ(code, 2) << errors;
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    EXPECT_EQ(readText(scratch / "profile" / "control.ini"), keep);
    EXPECT_EQ(readText(scratch / "out" / "file"), "5 key 65\n");
}

INSTANTIATE_TEST_SUITE_P(Table, SameFile, testing::ValuesIn(sameFileCases),
                         [](const auto& info) { return std::string(info.param.name); });
