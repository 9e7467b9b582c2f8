// The state of the show: the current phase, the sub-step and counters of every phase and the
// shuffled order of parts.
#pragma once

#include "assets/catalogue.h"
#include "platform/types.h"

#include <cstdint>

enum ShowPhaseValue : std::int16_t {
    ChoosePart = 0,
    Scan = 1,
    Highlight = 2,
    Readout = 3,
    Views = 4,
    Warning = 5,
};

enum ScanStepValue : std::int16_t {
    ScanAim = 0,
    ScanSweepStart = 1,
    ScanSweepDown = 2,
    ScanSweepAcross = 3,
    ScanConverge = 4,
};

enum HighlightStepValue : std::int16_t {
    HighlightStart = 0,
    HighlightRed = 1,
    HighlightWhite = 2,
};

enum ReadoutStepValue : std::int16_t {
    StartReadout = 0,
    SecondGeneralText = 1,
    StartInfoTexts = 2,
    RevealDigits = 3,
    TypeGeneralText = 4,
    TypeDetailText = 5,
    TypeInfoTexts = 6,
    HoldAndClear = 7,
};

enum ViewStepValue : std::int16_t {
    StartViews = 0,
    PlayFrames = 1,
    ClosePart = 2,
};

enum WarningStepValue : std::int16_t {
    BlankScreen = 0,
    ShowLogo = 1,
    TypeFirstMessage = 2,
    TypeSecondMessage = 3,
    TypeThirdMessage = 4,
    HoldAndRestore = 5,
};

struct ShowState {
    std::int16_t ShowPhase;
    std::int16_t scanStep;
    std::int16_t highlightStep;
    std::int16_t readoutStep;
    std::int16_t viewStep;
    std::int16_t warningStep;
    std::int16_t partsSinceWarning;
    std::int16_t partsShown;
    std::int16_t shuffledOrder[partCapacity];
    std::int16_t nextInOrder;
    std::int16_t lastPartId;
    std::int16_t currentPiece;
    std::int16_t currentPart;

    // Scan and highlight.
    std::int16_t scanLineX;
    std::int16_t scanLineY;
    float scanFloatX;
    float scanFloatY;
    float scanIncX;
    float scanIncY;
    std::int16_t blinkTicks;
    std::int16_t blinkCount;

    // Readout.
    char textBuffer[256];
    std::int16_t textIndex;
    POINT textCursor;
    std::int16_t lastTextId;
    std::int16_t digitRow;
    std::int16_t holdCounter;
    std::int16_t infoLine;

    // Views.
    std::int16_t frameTimer;
    std::int16_t frameIndex;
    std::int16_t frameStep;
    std::int16_t passCount;
    std::int16_t firstFramePending;
    std::int16_t firstPassPending;

    // Warning screen.
    char warningText[256];
    std::int16_t warningIndex;
    POINT warningCursor;
    std::int16_t warningWait;
};
extern ShowState show;

// Id of the first message of the warning group shown last; it keeps counting for the whole run.
extern std::int16_t warningGroup;

// Puts the show back to its state at program start.
void resetShowState();
