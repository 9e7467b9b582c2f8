// The view steps, one per tick: frames placed in the view window pass after pass, and the
// closing of the part.
#include "show/views.h"

#include "assets/catalogue.h"
#include "compose/layout.h"
#include "compose/show_canvas.h"
#include "compose/static_frame.h"
#include "platform/gdi.h"
#include "program/int16.h"
#include "show/show_state.h"
#include "sound/sound_effects.h"

namespace {

constexpr std::int16_t passesPerPart = 4;

const PartRecord& currentRecord() { return PartTable.parts[show.currentPart]; }

// Counts one call; true when the frame period has passed.
bool frameDue()
{
    std::int16_t waited = show.frameTimer;
    show.frameTimer = int16(waited + 1);
    return waited >= currentRecord().frameDelay;
}

void startViews()
{
    show.viewStep = PlayFrames;
    show.firstFramePending = 1;
    show.firstPassPending = 1;
    show.frameStep = 1;
    show.frameTimer = currentRecord().frameDelay;
    show.frameIndex = 0;
    show.passCount = 0;
}

POINT framePosition(const PartRecord& part, const FrameBitmap& frame)
{
    const POINT window = layoutAnchors.viewWindow;
    int cx = window.x + viewWindowWidth / 2;
    int cy = window.y + viewWindowHeight / 2;
    int x, y;
    if (part.partId == legflxPartId) {
        x = cx - frame.width / 2;
        y = cy - part.maxHeight / 2 + legflxOffsets[show.frameIndex];
    } else if (part.centreEachFrame) {
        x = cx - frame.width / 2;
        y = cy - frame.height / 2;
    } else {
        x = cx - part.maxWidth / 2;
        y = cy - part.maxHeight / 2;
    }
    return {int16(x), int16(y)};
}

void drawFrame(HDC screen, const PartRecord& part)
{
    const POINT window = layoutAnchors.viewWindow;
    addDirtyRect(window.x, window.y, int16(window.x + viewWindowWidth), int16(window.y + viewWindowHeight));
    clipToDirtyRegion(screen, showCanvas.Canvas);
    BitBlt(showCanvas.Canvas, window.x, window.y, viewWindowWidth, viewWindowHeight, 0, 0, 0, BLACKNESS);

    const FrameBitmap& frame = part.frames[show.frameIndex];
    POINT at = framePosition(part, frame);
    HBITMAP previous = SelectObject(showCanvas.ScratchDC, frame.image);
    BitBlt(showCanvas.Canvas, at.x, at.y, frame.width, frame.height, showCanvas.ScratchDC, 0, 0, SRCCOPY);
    SelectObject(showCanvas.ScratchDC, previous);
}

// At either end a bouncing part turns round without showing the end frame twice; the
// others start again at frame 0.
void endPass(const PartRecord& part)
{
    if (show.firstPassPending) {
        show.firstPassPending = 0;
        show.ShowPhase = Readout;
        show.readoutStep = SecondGeneralText;
    }
    if (part.bounce) {
        show.frameStep = int16(-show.frameStep);
        show.frameIndex = int16(show.frameIndex + 2 * show.frameStep);
    } else {
        show.frameIndex = 0;
    }
    show.passCount = int16(show.passCount + 1);
    if (show.passCount == passesPerPart) {
        show.viewStep = ClosePart;
        show.ShowPhase = Views;
    }
}

void playFrames(HDC screen)
{
    if (!frameDue())
        return;
    const PartRecord& part = currentRecord();
    if (part.stillViews) {
        soundRequest.slot = 0;
        soundRequest.pauseTicks = 8;
    }
    show.frameTimer = 0;
    drawFrame(screen, part);
    show.frameIndex = int16(show.frameIndex + show.frameStep);
    if (show.frameIndex >= part.frameCount || show.frameIndex < 0)
        endPass(part);
    if (show.firstFramePending) {
        show.firstFramePending = 0;
        show.ShowPhase = Readout;
    }
}

// Black over the view window, the digit column and the text areas, and the figure drawn
// afresh without its red.
void closePart(HDC screen)
{
    if (!frameDue())
        return;
    show.viewStep = StartViews;
    const POINT window = layoutAnchors.viewWindow;
    const POINT column = layoutAnchors.digitColumn;
    const POINT panel = layoutAnchors.rightPanel;
    const POINT upper = layoutAnchors.upperTextOrigin;
    const POINT lower = layoutAnchors.lowerTextOrigin;
    std::int16_t panelRight = int16(panel.x + rightPanelWidth);
    addDirtyRect(window.x, window.y, int16(window.x + viewWindowWidth), int16(window.y + viewWindowHeight));
    addDirtyRect(column.x, column.y, int16(column.x + digitColumnWidth), int16(column.y + digitColumnHeight));
    CombineRgn(DirtyRegion, DirtyRegion, SchematicRegion, RGN_OR);
    addDirtyRect(upper.x, upper.y, panelRight, window.y);
    addDirtyRect(lower.x, lower.y, panelRight, int16(panel.y + panelHeight));
    clipToDirtyRegion(screen, showCanvas.Canvas);

    BitBlt(showCanvas.Canvas, panel.x, panel.y, rightPanelWidth, panelHeight, 0, 0, 0, BLACKNESS);
    BitBlt(showCanvas.Canvas, column.x, column.y, digitColumnWidth, digitColumnHeight, 0, 0, 0, BLACKNESS);
    drawSchematic(showCanvas.Canvas, SRCCOPY, -1, -1);
    drawSchematic(showCanvas.Canvas, SRCPAINT, -1, -1);
    presentLeftPanel(screen);
    show.ShowPhase = ChoosePart;
}

} // namespace

// The tick presents the right panel after every call; the clip is set first even when the
// call draws nothing, so that a waiting tick copies nothing to the screen.
void runViews(HDC screen)
{
    clipToDirtyRegion(screen, showCanvas.Canvas);
    switch (show.viewStep) {
    case StartViews: startViews(); break;
    case PlayFrames: playFrames(screen); break;
    case ClosePart: closePart(screen); break;
    }
}
