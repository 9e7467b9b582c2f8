// The command line chooses the mode: the saver for "/s", "-s" or "s" in any case, the
// configuration for everything else. A saver that finds another one running ends at once.
#include "gdi/display.h"
#include "host/headless/headless_backend.h"
#include "host/host.h"
#include "platform/entry.h"
#include "platform/kernel.h"
#include "platform/resources.h"
#include "platform/user.h"
#include "shell/program_state.h"
#include "shell/saver_shell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

struct ModeCase {
    const char* commandLine;
    bool runsTheSaver;
};
void PrintTo(const ModeCase& c, std::ostream* out) { *out << '"' << c.commandLine << '"'; }

// A command line spelled as a test name: "/s " is SlashsBlank, the empty line Empty.
std::string spelled(const char* commandLine)
{
    std::string name;
    for (const char* c = commandLine; *c; ++c) {
        switch (*c) {
        case '/': name += "Slash"; break;
        case '-': name += "Dash"; break;
        case ' ': name += "Blank"; break;
        default: name += *c;
        }
    }
    return name.empty() ? "Empty" : name;
}

class ModeTest : public ::testing::TestWithParam<ModeCase> {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() / ("ossivant-modes-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        platform::setProfileDirectory(folder_.string());
        platform::resetWindowing();
        platform::gdi::initDisplay(640, 480, 24);
        resetProgramState();
    }
    void TearDown() override
    {
        platform::resetWindowing();
        platform::host::setBackend(nullptr);
        std::filesystem::remove_all(folder_);
    }

    // Runs the program entry for at most three timer messages; the ticks it ran.
    long ticksRun(const char* commandLine, HINSTANCE previous, std::int16_t& exitCode)
    {
        platform::host::HeadlessBackend backend(platform::host::HeadlessConfig{.ticks = 3},
                                                [] { platform::destroyTopLevelWindows(); });
        platform::host::setBackend(&backend);
        HINSTANCE instance = platform::registerModule(ossivantResources());
        std::string line = commandLine;
        exitCode = WinMain(instance, previous, line.data(), 1);
        platform::host::setBackend(nullptr);
        return backend.ticks();
    }

    std::filesystem::path folder_;
};

// The host asks the entry's own test, so that it holds the lock and places the screen for
// exactly the command lines that run the saver.
TEST_P(ModeTest, CommandLineChoosesTheMode)
{
    EXPECT_EQ(isSaverCommandLine(GetParam().commandLine) != 0, GetParam().runsTheSaver);
    std::int16_t exitCode = -1;
    long ticks = ticksRun(GetParam().commandLine, HINSTANCE(), exitCode);
    EXPECT_EQ(ticks, GetParam().runsTheSaver ? 3 : 0) << '"' << GetParam().commandLine << '"';
    EXPECT_EQ(exitCode, GetParam().runsTheSaver ? 0 : 1) << "the saver ends with 0, the configuration with 1";
}

INSTANTIATE_TEST_SUITE_P(Shell, ModeTest,
                         ::testing::Values(ModeCase{"/s", true}, ModeCase{"/S", true}, ModeCase{"-s", true},
                                           ModeCase{"-S", true}, ModeCase{"s", true}, ModeCase{"S", true},
                                           ModeCase{"/s ", false}, ModeCase{" /s", false}, ModeCase{"/c", false},
                                           ModeCase{"/c 1234", false}, ModeCase{"", false}, ModeCase{"/p 5", false},
                                           ModeCase{"ss", false}, ModeCase{"//s", false}, ModeCase{"c", false},
                                           ModeCase{"/a", false}),
                         [](const auto& info) { return spelled(info.param.commandLine); });

// A system that opens the password settings alone (a Windows screen saver's /a) gets the change
// dialog through an entry of its own: the entry's command lines never lead there.
TEST_F(ModeTest, ChangePasswordEntryOpensThatDialogAlone)
{
    std::filesystem::path trace = folder_ / "trace.jsonl";
    platform::host::HeadlessBackend backend(
        platform::host::HeadlessConfig{.ticks = 2, .traceFile = trace.string(), .steps = true},
        [] { platform::destroyTopLevelWindows(); });
    ASSERT_TRUE(backend.open());
    platform::host::setBackend(&backend);
    EXPECT_EQ(runChangePassword(platform::registerModule(ossivantResources())), 1);
    backend.finish(0, 0);
    platform::host::setBackend(nullptr);
    std::ifstream in(trace);
    std::string first;
    std::getline(in, first);
    EXPECT_NE(first.find("\"template\": \"2000\""), std::string::npos) << first;
    EXPECT_EQ(first.find("\"template\": \"2003\""), std::string::npos) << "no configuration dialog under it: " << first;
}

TEST_F(ModeTest, SaverEndsAtOnceWhenAnotherRuns)
{
    std::int16_t exitCode = -1;
    HINSTANCE other = platform::registerModule(ossivantResources());
    EXPECT_EQ(ticksRun("/s", other, exitCode), 0);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(platform::windowCount(), 0);
}

} // namespace
