// The display probe, the one shared palette, the staged loading of the catalogue's bitmaps
// (one record per tick) and the release of every object of the show.
#pragma once

#include "assets/catalogue.h"
#include "platform/types.h"

#include <cstdint>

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

struct LoaderState {
    std::int16_t loading;
    // Raised by any failure to load a resource or create a drawing object, in any part of the
    // show; never cleared, it takes effect when loading ends.
    std::int16_t resourcesFailed;
    LoaderCursor cursor;
    std::int16_t lowColour; // a display of 16 colours or fewer
    HPALETTE Palette;       // the one shared logical palette
};
extern LoaderState loader;

// A fresh loader, loading from the first record.
void beginLoading();
// What loading needs before its first step: the leg-flex offsets, the display probe, the
// catalogue and the palette.
void prepareAssets(HDC screen);
void probeDisplay(HDC screen);
void buildPalette(HDC screen);

// Loads one record per call; 1 once everything is loaded (the call after the last record).
std::int16_t loadStep(HDC screen);

// Loads the bitmap NAME (monochrome when it has two colours, else converted through the
// realised Palette) and the optional mask MASKNAME into FRAME; grows LARGEST to fit it.
void loadFrame(HDC screen, FrameBitmap& frame, SIZE& largest, LPCSTR name, LPCSTR maskName);

// Frees the palette and every loaded bitmap.
void releaseAssets();
// Puts the loader back to its state at program start.
void resetLoader();
