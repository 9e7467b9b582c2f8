// The surfaces the show draws on: the Canvas of screen size, on which all show drawing
// happens, the ScratchDC that holds the source bitmap of each copy, and the screen's size.
#pragma once

#include "platform/types.h"

#include <cstdint>

struct ShowCanvas {
    RECT screenRect; // the saver window's client rectangle, which is the screen
    std::int16_t screenW;
    std::int16_t screenH;
    HDC Canvas;
    HBITMAP canvasBitmap;
    HBITMAP canvasPreviousBitmap;
    HDC ScratchDC;
};
extern ShowCanvas showCanvas;

void setShowScreen(const RECT& client);
// Makes the two contexts and the Canvas bitmap; raises resourcesFailed for any that fails.
void createShowCanvas(HDC screen);
// Frees every object of the show, in a fixed order; a second call finds every handle at 0.
void releaseShow();
// Puts the record back to its state at program start (no objects, no screen).
void resetShowCanvas();
