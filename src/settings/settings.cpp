/*
 * Fills the shared records of shell strings and saver options, and writes single options back to
 * the profile file. The strings have to be loaded before any option is read or written, because
 * the file's name and one key are among them, and saverSection must be set before a read.
 * Overrides for the run are kept apart and laid over the file's values at each read.
 */
#include "settings/settings.h"

#include "platform/entry.h"
#include "platform/kernel.h"
#include "program/int16.h"
#include "program/program.h"
#include "program/resource_ids.h"

Settings settings;
ShellStrings shellStrings;
SettingOverrides settingOverrides;

namespace {

struct ShellText {
    UINT id;
    char* buffer;
    std::int16_t size;
};

} // namespace

void loadShellStrings()
{
    // Each size is that of the whole array, terminating zero included: the 13 bytes of profileFile
    // hold at most 12 characters.
    const ShellText texts[] = {
        {IDS_PW_PROTECTED_KEY, shellStrings.pwProtectedKey, sizeof shellStrings.pwProtectedKey},
        {IDS_PROFILE_FILE, shellStrings.profileFile, sizeof shellStrings.profileFile},
        {IDS_PASSWORD_SECTION, shellStrings.passwordSection, sizeof shellStrings.passwordSection},
        {IDS_PASSWORD_KEY, shellStrings.passwordKey, sizeof shellStrings.passwordKey},
        {IDS_MISMATCH_TEXT, shellStrings.mismatchText, sizeof shellStrings.mismatchText},
        {IDS_PASSWORD_CAPTION, shellStrings.passwordCaption, sizeof shellStrings.passwordCaption},
        {IDS_WRONG_OLD_TEXT, shellStrings.wrongOldText, sizeof shellStrings.wrongOldText},
        {IDS_HELP_FILE, shellStrings.helpFile, sizeof shellStrings.helpFile},
        {IDS_HELP_FAIL_TEXT, shellStrings.helpFailText, sizeof shellStrings.helpFailText},
    };
    for (const ShellText& text : texts)
        LoadString(appInstance, text.id, text.buffer, text.size);
}

void readSettings()
{
    // A missing key gives the default passed here. The number is cut to 16 bits, so 65535 in the
    // file reads as -1.
    settings.passwordProtected =
        int16(GetPrivateProfileInt(saverSection, shellStrings.pwProtectedKey, 0, shellStrings.profileFile));
    settings.soundMode = int16(GetPrivateProfileInt(saverSection, soundWantedKey, 2, shellStrings.profileFile));
    settings.teletypeSound = int16(GetPrivateProfileInt(saverSection, teleTypeKey, 1, shellStrings.profileFile));
    // Applied last so that an override wins over the file; without one the value just read stays.
    // The password option has no override.
    settings.soundMode = settingOverrides.soundMode.value_or(settings.soundMode);
    settings.teletypeSound = settingOverrides.teletypeSound.value_or(settings.teletypeSound);
}

// Uses a buffer of its own, so it works before loadShellStrings and leaves shellStrings untouched.
std::string settingsFileName(HINSTANCE instance)
{
    char name[sizeof shellStrings.profileFile] = "";
    LoadString(instance, IDS_PROFILE_FILE, name, sizeof name);
    return name;
}

void overrideSettings(std::optional<int> soundMode, std::optional<bool> teletype)
{
    // Starts from empty overrides, so an argument left out also drops the one set earlier. The new
    // values count from the next readSettings.
    settingOverrides = SettingOverrides{};
    if (soundMode)
        settingOverrides.soundMode = int16(*soundMode);
    if (teletype)
        settingOverrides.teletypeSound = int16(*teletype ? 1 : 0);
}

void writeSetting(LPCSTR section, LPCSTR key, WORD value)
{
    char text[40];
    // Written as unsigned decimal: a setting of -1 passed as a WORD becomes "65535", which
    // readSettings turns back into -1.
    wsprintf(text, "%u", value);
    WritePrivateProfileString(section, key, text, shellStrings.profileFile);
}
