// Setting the text and background colours of a context for one drawing, and putting back
// the ones they replaced.
#pragma once

#include "platform/types.h"

struct TextColours {
    COLORREF text;
    COLORREF back;
};

// Sets both colours; returns the ones they replaced, for restoreTextColours.
TextColours setTextColours(HDC dc, COLORREF text, COLORREF back);
void restoreTextColours(HDC dc, const TextColours& kept);
