// The configuration mode: the dialog with the sound, teletype and password options.
#pragma once

#include "platform/types.h"

#include <cstdint>

// Runs the configuration dialog; 1 when it ran, 0 when it could not be started.
std::int16_t runConfiguration(HINSTANCE instance, bool ownedByActiveWindow);
BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
