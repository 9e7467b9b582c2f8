// The profile holds the stored password: a new control.ini is its owner's alone, and a rewrite
// keeps whatever mode the user gave the file, never a wider one.
#include "host/host.h"
#include "platform/kernel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(ProfileMode, ANewProfileIsItsOwnersAloneAndARewriteKeepsTheMode)
{
    const fs::path folder = fs::temp_directory_path() / ("ossivant-profile-mode-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    platform::setProfileDirectory(folder.string());
    const mode_t previous = ::umask(022);
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver", "Password", "\xC4X", "control.ini"));
    ::umask(previous);
    const fs::path file = folder / "control.ini";
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    const fs::perms chosen = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(file, chosen);
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Ossivant", "PWProtected", "1", "control.ini"));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, chosen);
    fs::remove_all(folder);
}

} // namespace
