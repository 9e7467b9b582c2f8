// The still picture on the Canvas: the frame of bars and buttons, the triangles and pipes,
// the schematic figure and the title; and the copies of the design area or a panel to the
// screen.
#pragma once

#include "platform/types.h"

#include <cstdint>

void drawStaticFrame(HDC dc);
// ONLY: one piece index, or -1 for all pieces; EXCEPT: a piece index left out, or -1.
// The chip piece is drawn only when it is ONLY.
void drawSchematic(HDC dc, DWORD rop, std::int16_t only, std::int16_t except);
void drawTitle(HDC dc);

// Copy from the Canvas to the same place on the screen, under the screen's clip.
void presentAll(HDC screen);
void presentLeftPanel(HDC screen);
void presentRightPanel(HDC screen);
