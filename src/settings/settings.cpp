#include "settings/settings.h"

#include "platform/kernel.h"
#include "program/int16.h"
#include "program/program.h"

Settings settings;
ShellStrings shellStrings;

namespace {

struct ShellText {
    UINT id;
    char* buffer;
    std::int16_t size;
};

} // namespace

void loadShellStrings()
{
    const ShellText texts[] = {
        {1000, shellStrings.pwProtectedKey, sizeof shellStrings.pwProtectedKey},
        {1001, shellStrings.profileFile, sizeof shellStrings.profileFile},
        {1002, shellStrings.passwordSection, sizeof shellStrings.passwordSection},
        {1003, shellStrings.passwordKey, sizeof shellStrings.passwordKey},
        {1004, shellStrings.mismatchText, sizeof shellStrings.mismatchText},
        {1005, shellStrings.passwordCaption, sizeof shellStrings.passwordCaption},
        {1006, shellStrings.wrongOldText, sizeof shellStrings.wrongOldText},
        {1009, shellStrings.helpFile, sizeof shellStrings.helpFile},
        {1008, shellStrings.helpFailText, sizeof shellStrings.helpFailText},
    };
    for (const ShellText& text : texts)
        LoadString(appInstance, text.id, text.buffer, text.size);
}

void readSettings()
{
    settings.passwordProtected =
        int16(GetPrivateProfileInt(saverSection, shellStrings.pwProtectedKey, 0, shellStrings.profileFile));
    settings.soundMode = int16(GetPrivateProfileInt(saverSection, "SoundWanted", 2, shellStrings.profileFile));
    settings.teletypeSound = int16(GetPrivateProfileInt(saverSection, "TeleType", 1, shellStrings.profileFile));
}

void writeSetting(LPCSTR section, LPCSTR key, WORD value)
{
    char text[40];
    wsprintf(text, "%u", value);
    WritePrivateProfileString(section, key, text, shellStrings.profileFile);
}
