// The profile overlay: values given for one run stand in for the file's, for reads only.
#include "host/host.h"
#include "platform/kernel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Checks that values laid over a profile file win when it is read, while the file's own bytes stay
// untouched. Each test starts from the same control.ini, overlays some values, and then compares
// what the reads return with what fileText finds on disk. The overlay belongs to the process, not
// to the fixture, so TearDown clears it as well as the folder.
class ProfileOverlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A folder per test: ctest runs the tests of this file at once, each in its own process.
        folder_ = fs::path(::testing::TempDir()) /
                  ("profile_overlay_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        platform::setProfileDirectory(folder_.string());
        // The unnamed stream closes at the end of this statement, so the text is on disk before a
        // test reads it.
        std::ofstream(folder_ / "control.ini", std::ios::binary) << original;
    }
    void TearDown() override
    {
        platform::clearProfileOverlay();
        fs::remove_all(folder_);
    }
    std::string fileText() const
    {
        std::ifstream in(folder_ / "control.ini", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static constexpr const char* original = "[ScreenSaver.Ossivant]\nSoundWanted=2\nTeleType=1\n";
    fs::path folder_;
};

TEST_F(ProfileOverlay, ReadsGiveTheOverlaidValueAndTheFileStaysAsItWas)
{
    platform::overlayProfileValue("control.ini", "ScreenSaver.Ossivant", "SoundWanted", "0");
    // Names match without regard to case, so this and the next call set the same key.
    platform::overlayProfileValue("CONTROL.INI", "screensaver.ossivant", "teletype", "1");
    platform::overlayProfileValue("control.ini", "ScreenSaver.Ossivant", "TeleType", "0"); // the last one holds
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Ossivant", "SoundWanted", 2, "control.ini"), 0u);
    // Both the file and the default say 1, so 0 can come from the last overlay alone.
    EXPECT_EQ(GetPrivateProfileInt("SCREENSAVER.OSSIVANT", "TELETYPE", 1, "Control.ini"), 0u);
    char buffer[8];
    // The count is the length of "0", without the closing zero.
    EXPECT_EQ(GetPrivateProfileString("ScreenSaver.Ossivant", "SoundWanted", "", buffer, sizeof buffer, "control.ini"),
              1);
    EXPECT_STREQ(buffer, "0");
    EXPECT_EQ(fileText(), original);
}

TEST_F(ProfileOverlay, OtherFilesSectionsAndKeysAreReadFromTheFile)
{
    platform::overlayProfileValue("control.ini", "ScreenSaver.Ossivant", "SoundWanted", "0");
    std::ofstream(folder_ / "other.ini", std::ios::binary) << "[ScreenSaver.Ossivant]\nSoundWanted=1\n";
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Ossivant", "SoundWanted", 2, "other.ini"), 1u);
    // "ScreenSaver" is not taken for the start of "ScreenSaver.Ossivant": the section is missing
    // and the default 7 comes back.
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver", "SoundWanted", 7, "control.ini"), 7u);
    // The default 5 differs from the stored 1, which shows that an overlay on one key leaves its
    // neighbour to the file.
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Ossivant", "TeleType", 5, "control.ini"), 1u);
}

TEST_F(ProfileOverlay, AWriteChangesTheFileButTheOverlayStillWinsTheRun)
{
    platform::overlayProfileValue("control.ini", "ScreenSaver.Ossivant", "SoundWanted", "0");
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Ossivant", "SoundWanted", "1", "control.ini"));
    EXPECT_EQ(fileText(), "[ScreenSaver.Ossivant]\nSoundWanted=1\nTeleType=1\n");
    // The file now says 1 and the default is 2, so 0 is still the overlay's.
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Ossivant", "SoundWanted", 2, "control.ini"), 0u);
    // With the overlay gone the written 1 shows through; the write had not been lost, just
    // covered.
    platform::clearProfileOverlay();
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Ossivant", "SoundWanted", 2, "control.ini"), 1u);
}

} // namespace
