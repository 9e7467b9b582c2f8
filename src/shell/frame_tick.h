// The 100 ms frame tick that drives the show, and the timer the saver window runs it on.
#pragma once

#include "platform/types.h"

#include <cstdint>

constexpr UINT showTimerId = 200;
constexpr UINT showTimerPeriod = 100;

// The line that scrolls across the top of the screen when the show could not load.
struct FailureMarquee {
    std::int16_t marqueeX;
    SIZE marqueeExtent;
};
extern FailureMarquee failureMarquee;
void resetFailureMarquee();

// The show's start at window creation: the random seed, the contexts, the assets, the order of parts.
void startShow(HDC screen);
// What the tick does once the last loading step is done, before the repaint: the composition
// and the failure line's measure.
void endLoading(HDC screen);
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
