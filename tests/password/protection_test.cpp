// Protection as the profile says it at each use: the exit check asks for the password only
// while it is on, and the saver holds the keyboard and mouse of the display while it runs with
// protection on and lets them go when it ends (the host is told through SPI_SCREENSAVERRUNNING).
#include "host/host.h"
#include "password/password.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "program/program.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// A host that records what it was asked to hold.
class HoldingBackend final : public platform::host::Backend {
public:
    std::vector<bool> holds;

    DWORD now() override { return 0; }
    std::optional<platform::host::InputEvent> wait(std::optional<DWORD>) override { return std::nullopt; }
    void present(const platform::Surface&, const std::vector<RECT>&) override { }
    void setCursorVisible(bool) override { }
    void warpCursor(int, int) override { }
    void holdInput(bool hold) override { holds.push_back(hold); }
    int waveDeviceCount() override { return 0; }
    bool playWave(const std::uint8_t*, std::size_t) override { return false; }
    void stopWave() override { }
};

class Protection : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder_);
        platform::setProfileDirectory(folder_.string());
        std::strcpy(saverSection, "ScreenSaver.Ossivant");
        std::strcpy(shellStrings.pwProtectedKey, "PWProtected");
        std::strcpy(shellStrings.profileFile, "control.ini");
        platform::host::setBackend(&backend_);
    }
    void TearDown() override
    {
        platform::host::setBackend(nullptr);
        std::filesystem::remove_all(folder_);
    }
    void protection(const char* value) const
    {
        std::ofstream(folder_ / "control.ini") << "[ScreenSaver.Ossivant]\nPWProtected=" << value << "\n";
    }

    HoldingBackend backend_;
    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("ossivant-hold-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// With no saver window there is no prompt to be made, so an attempt with protection on keeps
// the saver running: the answer follows the profile as it is at each attempt.
TEST_F(Protection, TheExitCheckReadsProtectionFromTheProfileAtEachAttempt)
{
    for (const char* value : {"0", "1", "0", "1"}) {
        protection(value);
        EXPECT_EQ(checkPasswordOnExit(HWND()), *value == '0' ? 1 : 0) << "PWProtected=" << value;
    }
}

TEST_F(Protection, HeldWhileTheSaverRunsWithProtectionOnAndLetGoAtTheEnd)
{
    protection("1");
    holdInputWhileProtected(true);
    holdInputWhileProtected(false);
    EXPECT_EQ(backend_.holds, (std::vector<bool>{true, false}));
}

// The file may say protection is on, though it cannot be read.
TEST_F(Protection, HeldWhileTheProfileIsTooLargeToRead)
{
    std::ofstream(folder_ / "control.ini") << "[ScreenSaver]\nPassword=" << std::string(std::size_t(1) << 20, 'x')
                                           << "\n[ScreenSaver.Ossivant]\nPWProtected=1\n";
    holdInputWhileProtected(true);
    holdInputWhileProtected(false);
    EXPECT_EQ(backend_.holds, (std::vector<bool>{true, false}));
}

TEST_F(Protection, NeverHeldWithProtectionOff)
{
    protection("0");
    holdInputWhileProtected(true);
    holdInputWhileProtected(false);
    EXPECT_EQ(backend_.holds, (std::vector<bool>{false, false}));
}

TEST_F(Protection, TheSystemParameterGivesThePreviousStateAndKnowsNoOther)
{
    BOOL previous = 7;
    EXPECT_TRUE(SystemParametersInfo(SPI_SCREENSAVERRUNNING, TRUE, &previous, 0));
    EXPECT_EQ(previous, FALSE);
    EXPECT_TRUE(SystemParametersInfo(SPI_SCREENSAVERRUNNING, FALSE, &previous, 0));
    EXPECT_EQ(previous, TRUE);
    EXPECT_FALSE(SystemParametersInfo(SPI_SCREENSAVERRUNNING + 1, TRUE, nullptr, 0));
    EXPECT_EQ(backend_.holds, (std::vector<bool>{true, false}));
}

} // namespace
