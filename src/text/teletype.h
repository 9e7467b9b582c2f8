// The teletype writer: one character per call with a block cursor behind it and a click,
// and the fonts the readout types in.
#pragma once

#include "platform/types.h"

#include <cstdint>

constexpr std::int16_t teletypeLineStep = 19;

// Size of the cursor glyph "X" in the font of the last typed character; shared by all callers.
extern SIZE cursorCell;
void resetTeletype();

// Types at most one visible character of TEXT at CURSOR in DRAWING (the Canvas, or the screen
// itself for the warning screen); SCREEN only receives the clip. The text is finished when its
// length is at most INDEX.
void teletypeStep(HDC screen, HDC drawing, const char* text, std::int16_t& index, std::int16_t lineStartX,
                  POINT& cursor, COLORREF colour);

// A font of the default face whose cell is HEIGHT pixels high, or none.
HFONT makeFont(std::int16_t height);
