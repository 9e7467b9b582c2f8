// The display probe, the one shared palette, the staged loading of the catalogue's bitmaps
// (one record per tick) and the release of every object of the show.
#pragma once

#include "platform/types.h"

#include <cstdint>

extern std::int16_t lowColour;
extern HPALETTE Palette;

enum LoadStage : std::int16_t {
    loadingParts = 0,
    loadingDecorations = 1,
    loadingPieces = 2,
    loadingFinished = 3,
};

// Where the loader stands: which table, and which record of it loads next.
struct LoaderCursor {
    std::int16_t stage;
    std::int16_t index;
};
extern LoaderCursor loaderCursor;

void probeDisplay(HDC screen);
void buildPalette(HDC screen);

// Loads one record per call; 1 once everything is loaded (the call after the last record).
std::int16_t loadStep(HDC screen);

// Loads the bitmap NAME (monochrome when it has two colours, else converted through the
// realised Palette) and the optional mask MASKNAME; grows the largest size to fit.
void loadFrame(HDC screen, HBITMAP& image, HBITMAP& mask, std::int16_t& width, std::int16_t& height,
               std::int16_t& largestWidth, std::int16_t& largestHeight, LPCSTR name, LPCSTR maskName);

// Frees every object of the show; a second call finds every handle at 0.
void releaseShow();
