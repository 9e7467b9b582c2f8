// The saver's persisted options and the short texts of the shell, both read from the
// program's string table and the profile file.
#pragma once

#include "platform/types.h"

#include <cstdint>

struct Settings {
    std::int16_t passwordProtected;
    std::int16_t soundMode; // 0 none, 1 limited, 2 full
    std::int16_t teletypeSound;
};
extern Settings settings;

// Ids of the shell's texts in the string table.
enum ShellStringId : UINT {
    pwProtectedKeyId = 1000,
    profileFileId = 1001,
    passwordSectionId = 1002,
    passwordKeyId = 1003,
    mismatchTextId = 1004,
    passwordCaptionId = 1005,
    wrongOldTextId = 1006,
    saverSectionId = 1007,
    helpFailTextId = 1008,
    helpFileId = 1009,
};

struct ShellStrings {
    char pwProtectedKey[22];
    char profileFile[13];
    char passwordSection[22];
    char passwordKey[16];
    char mismatchText[255];
    char passwordCaption[30];
    char wrongOldText[255];
    char helpFailText[255];
    char helpFile[13];
};
extern ShellStrings shellStrings;

void loadShellStrings();
void readSettings();
void writeSetting(LPCSTR section, LPCSTR key, WORD value);
