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
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        platform::setProfileDirectory(folder_.string());
        std::strcpy(saverSection, "ScreenSaver.Ossivant");
        std::strcpy(shellStrings.pwProtectedKey, "PWProtected");
        std::strcpy(shellStrings.profileFile, "control.ini");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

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
    settings = Settings{7, 7, 7};
    readSettings();
    EXPECT_EQ(settings.passwordProtected, 0);
    EXPECT_EQ(settings.soundMode, 2);
    EXPECT_EQ(settings.teletypeSound, 1);
}

TEST_F(SettingsTest, MissingKeysGiveTheDefaultsAndPresentOnesAreRead)
{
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

TEST_F(SettingsTest, SixteenBitValuesRoundTrip)
{
    writeSetting(saverSection, "SoundWanted", 65535);
    EXPECT_NE(profile().find("SoundWanted=65535"), std::string::npos);
}

} // namespace
