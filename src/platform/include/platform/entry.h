// The program entry. The system defines it; the host calls it once the layer is ready and
// exits with what it returns.
#pragma once

#include "platform/types.h"

#include <cstdint>

// instance: the program's module; previous: nonzero when another saver of the same user is
// already running; commandLine: the program's own arguments joined by single blanks (never
// null, possibly empty); show: how the main window is to be shown (1, normal).
std::int16_t WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, std::int16_t show);
