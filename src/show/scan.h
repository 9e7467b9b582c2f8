// The two phases played on the schematic figure: the red scan lines that converge on the
// chosen piece (or sweep the whole figure), and the blinking of the chosen piece.
#pragma once

#include "platform/types.h"

void runScan(HDC screen);
void runHighlight(HDC screen);
