/*
 * Reads and writes settings through a control.ini in a temporary folder and checks both the global
 * values and the text left in the file. Values go from the file through readSettings into the
 * global settings, and from writeSetting into the file; an override replaces the file's value on
 * the way in. The fixture first points the profile functions at the folder and fills in the global
 * section, key and file names, which the reads and writes depend on.
 */
#include "host/host.h"
#include "platform/kernel.h"
#include "program/program.h"
#include "settings/settings.h"
#include "shell/saver_shell.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() /
                  ("ossivant-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut off leaves its folder behind, and the name can recur; an old
        // control.ini would spoil the tests that expect a missing file.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        platform::setProfileDirectory(folder_.string());
        std::strcpy(saverSection, "ScreenSaver.Ossivant");
        std::strcpy(shellStrings.pwProtectedKey, "PWProtected");
        std::strcpy(shellStrings.profileFile, "control.ini");
    }
    void TearDown() override
    {
        // The overrides are global and would otherwise reach the next test.
        settingOverrides = SettingOverrides{};
        std::filesystem::remove_all(folder_);
    }

    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on disk before the next read.
    void writeProfile(const std::string& text) { std::ofstream(folder_ / "control.ini") << text; }
    std::string profile()
    {
        std::ifstream in(folder_ / "control.ini");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder_;
};

TEST_F(SettingsTest, MissingFileGivesTheDefaults)
{
    // 7 is no default, so the checks prove that the values were assigned and not merely left
    // alone.
    settings = Settings{7, 7, 7};
    readSettings();
    EXPECT_EQ(settings.passwordProtected, 0);
    EXPECT_EQ(settings.soundMode, 2);
    EXPECT_EQ(settings.teletypeSound, 1);
}

TEST_F(SettingsTest, MissingKeysGiveTheDefaultsAndPresentOnesAreRead)
{
    // TeleType=0 stands in another section, so the default 1 must survive.
    writeProfile("[ScreenSaver.Ossivant]\nSoundWanted=1\n[Other]\nTeleType=0\n");
    readSettings();
    EXPECT_EQ(settings.passwordProtected, 0);
    EXPECT_EQ(settings.soundMode, 1);
    EXPECT_EQ(settings.teletypeSound, 1);
}

TEST_F(SettingsTest, WritesDecimalTextsAndKeepsTheRest)
{
    writeProfile("; the user's own notes\n[ScreenSaver]\nPassword=ABC\n");
    writeSetting(saverSection, shellStrings.pwProtectedKey, 0);
    writeSetting(saverSection, "SoundWanted", 1);
    writeSetting(saverSection, "TeleType", 2);
    std::string text = profile();
    // The comment line and the foreign section show that a write changes its own key and leaves
    // the rest of the file.
    EXPECT_NE(text.find("; the user's own notes"), std::string::npos);
    EXPECT_NE(text.find("Password=ABC"), std::string::npos);
    EXPECT_NE(text.find("PWProtected=0"), std::string::npos);
    EXPECT_NE(text.find("SoundWanted=1"), std::string::npos);
    EXPECT_NE(text.find("TeleType=2"), std::string::npos);
    readSettings();
    EXPECT_EQ(settings.passwordProtected, 0);
    EXPECT_EQ(settings.soundMode, 1);
    EXPECT_EQ(settings.teletypeSound, 2);
}

// What the host was given for the run stands in for the file's values on every read; what it
// was not given is the file's; a write changes the file but not the run; the file keeps every
// byte it had.
TEST_F(SettingsTest, OverridesWinEveryReadAndLeaveTheFileAsItWas)
{
    const std::string original = "[ScreenSaver.Ossivant]\nSoundWanted=2\nTeleType=0\nPWProtected=1\n";
    writeProfile(original);
    // Sound mode comes first, teletype second. The password flag has no override here, so its 1
    // comes from the file.
    overrideSettings(0, true);
    readSettings();
    EXPECT_EQ(settings.soundMode, 0);
    EXPECT_EQ(settings.teletypeSound, 1);
    EXPECT_EQ(settings.passwordProtected, 1);
    EXPECT_EQ(profile(), original);
    // Without its override the sound mode is the file's 2 again, while false gives teletype 0.
    overrideSettings(std::nullopt, false);
    readSettings();
    EXPECT_EQ(settings.soundMode, 2);
    EXPECT_EQ(settings.teletypeSound, 0);
    overrideSettings(1, std::nullopt);
    // The file now says 0 but the override still says 1, so the read that follows must give 1.
    writeSetting(saverSection, "SoundWanted", 0);
    EXPECT_NE(profile().find("SoundWanted=0"), std::string::npos);
    readSettings();
    EXPECT_EQ(settings.soundMode, 1);
    EXPECT_EQ(settings.teletypeSound, 0);
    // With both overrides gone, the 0 written earlier comes through.
    overrideSettings(std::nullopt, std::nullopt);
    readSettings();
    EXPECT_EQ(settings.soundMode, 0);
}

TEST_F(SettingsTest, SixteenBitValuesRoundTrip)
{
    writeSetting(saverSection, "SoundWanted", 65535);
    // 65535 is the largest unsigned 16-bit value; the same bits taken as signed would be written
    // as -1.
    EXPECT_NE(profile().find("SoundWanted=65535"), std::string::npos);
}

} // namespace
