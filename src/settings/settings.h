// The saver's persisted options and the short texts of the shell, both read from the
// program's string table and the profile file.
#pragma once

#include "platform/types.h"

#include <cstdint>
#include <optional>

// The values of soundMode. The profile may hold any other number: it plays nothing, checks no
// button of the configuration dialog, and is written back as read.
enum SoundMode : std::int16_t { noSound = 0, limitedSound = 1, fullSound = 2, soundModeCount = 3 };

struct Settings {
    std::int16_t passwordProtected;
    std::int16_t soundMode; // a SoundMode, or what the profile held
    std::int16_t teletypeSound;
};
extern Settings settings;

// The profile keys of the sound and the typing click are fixed texts, not string-table entries.
constexpr char soundWantedKey[] = "SoundWanted";
constexpr char teleTypeKey[] = "TeleType";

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

// What the host was given for this run in place of the profile's values (overrideSettings):
// every read of the settings takes them instead of the file's.
struct SettingOverrides {
    std::optional<std::int16_t> soundMode;
    std::optional<std::int16_t> teletypeSound;
};
extern SettingOverrides settingOverrides;

void loadShellStrings();
void readSettings();
void writeSetting(LPCSTR section, LPCSTR key, WORD value);
