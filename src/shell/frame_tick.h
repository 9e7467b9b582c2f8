// The saver window procedure and the 100 ms frame tick that drives the show, with the
// drawing surfaces and flags every part of the show shares.
#pragma once

#include "platform/types.h"

#include <cstdint>

constexpr UINT showTimerId = 200;
constexpr UINT showTimerPeriod = 100;

extern RECT screenRect;
extern std::int16_t screenW;
extern std::int16_t screenH;

// All show drawing happens on the Canvas; ScratchDC holds the source bitmap of each copy.
extern HDC Canvas;
extern HBITMAP canvasBitmap;
extern HBITMAP canvasPreviousBitmap;
extern HDC ScratchDC;

extern std::int16_t loading;
extern std::int16_t resourcesFailed;
extern std::int16_t marqueeX;
extern SIZE marqueeExtent;

LRESULT SCREENSAVERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void startShow(HDC screen);
void tick(HDC screen);
void repaintAll(HDC screen);

// What the last tick did, for the trace: its branch ("loading", "failed" or "running"), the
// sound slot it played (-1 none), and the phase and sub-steps its show step started from.
struct TickRecord {
    const char* state = "loading";
    std::int16_t sound = -1;
    bool stepRan = false;
    std::int16_t phase = 0;
    std::int16_t scanStep = 0;
    std::int16_t highlightStep = 0;
    std::int16_t readoutStep = 0;
    std::int16_t viewStep = 0;
    std::int16_t warningStep = 0;
};
const TickRecord& lastTickRecord();
