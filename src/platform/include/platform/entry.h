// The program entry and its choice of mode. The system defines them; the host calls the entry
// once the layer is ready and exits with what it returns.
#pragma once

#include "platform/types.h"

#include <cstdint>
#include <optional>
#include <string>

// instance: the program's module; previous: nonzero when another saver of the same user is
// already running; commandLine: the program's own arguments joined by single blanks (never
// null, possibly empty); show: how the main window is to be shown (1, normal).
std::int16_t WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, std::int16_t show);

// The change-password dialog alone, owned by the active window, for a host whose system opens
// the saver's password settings by themselves (a Windows screen saver's /a); the host calls it
// in place of WinMain, whose command lines never lead there. 1 when the dialog ran, 0 when it
// could not be started.
std::int16_t runChangePassword(HINSTANCE instance);

// Nonzero for the command lines with which WinMain runs the saver. The host asks it before the
// entry runs, to hold the saver's instance lock and to place the screen.
std::int16_t isSaverCommandLine(LPCSTR commandLine);

// Settings the host was given for this run in place of the profile's: the sound mode (0 none,
// 1 limited, 2 full) and the typing click. The host passes them on before the entry runs; where
// the settings live is the program's own business, and the file is left as it is.
void overrideSettings(std::optional<int> soundMode, std::optional<bool> teletype);
// The name of the program's settings file in the profile directory, as the program's resources
// (`instance`, registered) give it, for the host to keep its own outputs off it before the
// program runs.
std::string settingsFileName(HINSTANCE instance);
