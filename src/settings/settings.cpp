#include "settings/settings.h"

#include "platform/kernel.h"
#include "program/int16.h"
#include "program/program.h"

Settings settings;
ShellStrings shellStrings;

namespace {

struct ShellText {
    ShellStringId id;
    char* buffer;
    std::int16_t size;
};

} // namespace

void loadShellStrings()
{
    const ShellText texts[] = {
        {pwProtectedKeyId, shellStrings.pwProtectedKey, sizeof shellStrings.pwProtectedKey},
        {profileFileId, shellStrings.profileFile, sizeof shellStrings.profileFile},
        {passwordSectionId, shellStrings.passwordSection, sizeof shellStrings.passwordSection},
        {passwordKeyId, shellStrings.passwordKey, sizeof shellStrings.passwordKey},
        {mismatchTextId, shellStrings.mismatchText, sizeof shellStrings.mismatchText},
        {passwordCaptionId, shellStrings.passwordCaption, sizeof shellStrings.passwordCaption},
        {wrongOldTextId, shellStrings.wrongOldText, sizeof shellStrings.wrongOldText},
        {helpFileId, shellStrings.helpFile, sizeof shellStrings.helpFile},
        {helpFailTextId, shellStrings.helpFailText, sizeof shellStrings.helpFailText},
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
