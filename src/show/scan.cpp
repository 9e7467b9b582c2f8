// The scan lines over the figure, cut to its pieces, and the red and white blinking of the
// chosen piece.
#include "show/scan.h"

#include "assets/catalogue.h"
#include "compose/layout.h"
#include "compose/show_canvas.h"
#include "compose/static_frame.h"
#include "platform/gdi.h"
#include "program/int16.h"
#include "show/show_state.h"

namespace {

// Pixels the lines move per tick in the general sweep, down and then across.
constexpr std::int16_t sweepDownStep = 3;
constexpr std::int16_t sweepAcrossStep = 2;

// When present is true the region belongs to the caller, which must delete it; otherwise region is
// 0.
struct Band {
    bool present;
    HRGN region;
};

HRGN rectRegion(int left, int top, int right, int bottom) { return CreateRectRgn(left, top, right, bottom); }

// The band a scan step refreshes covers the lines' old and new positions.
Band prepareScanStep(std::int16_t sx, std::int16_t sy)
{
    const POINT target = layoutAnchors.scanTarget;
    switch (show.scanStep) {
    case ScanAim: {
        show.scanLineX = sx;
        show.scanLineY = sy;
        // The smaller distance divides both, so the nearer axis moves one pixel a tick and both
        // arrive together: 120 across and 40 down give steps of 3 and 1 for 40 ticks. The target
        // must lie right of and below the origin, as m must be above 0.
        float dx = static_cast<float>(target.x - sx);
        float dy = static_cast<float>(target.y - sy);
        float m = dx < dy ? dx : dy;
        show.scanIncX = dx / m;
        show.scanIncY = dy / m;
        show.scanFloatX = sx;
        show.scanFloatY = sy;
        return {false, 0};
    }
    case ScanSweepStart:
        show.scanLineX = sx;
        show.scanLineY = sy;
        return {false, 0};
    case ScanSweepDown: {
        // The band is built before the line moves, since it starts at the old position.
        HRGN band =
            rectRegion(sx, show.scanLineY, sx + scanAreaWidth, show.scanLineY + sweepDownStep + scanLineThickness);
        show.scanLineY = int16(show.scanLineY + sweepDownStep);
        return {true, band};
    }
    case ScanSweepAcross: {
        HRGN band =
            rectRegion(show.scanLineX, sy, show.scanLineX + sweepAcrossStep + scanLineThickness, sy + scanAreaHeight);
        show.scanLineX = int16(show.scanLineX + sweepAcrossStep);
        return {true, band};
    }
    case ScanConverge: {
        HRGN band = rectRegion(sx, show.scanLineY, sx + scanAreaWidth,
                               show.scanLineY + static_cast<int>(show.scanIncY) + scanLineThickness);
        HRGN across =
            rectRegion(show.scanLineX, sy, show.scanLineX + static_cast<int>(show.scanIncX) + scanLineThickness,
                       sy + scanAreaHeight);
        // Both lines share one region; across is only an operand and is freed here, while band
        // passes to runScan.
        CombineRgn(band, band, across, RGN_OR);
        DeleteObject(across);
        // The float keeps the fraction that the drawn position drops: from 10 in steps of 1.5 the
        // line stands at 11, 13, 14; adding to the whole number would give 11, 12, 13.
        float x = show.scanFloatX + show.scanIncX;
        show.scanFloatX = x;
        show.scanLineX = int16(x);
        float y = show.scanFloatY + show.scanIncY;
        show.scanFloatY = y;
        show.scanLineY = int16(y);
        return {true, band};
    }
    }
    return {false, 0};
}

void drawScanLine(HBITMAP line, int x, int y, int width, int height)
{
    HBITMAP previous = SelectObject(showCanvas.ScratchDC, line);
    // AND keeps the line's colour where the figure is white and leaves black as black, so the
    // figure must already be drawn.
    BitBlt(showCanvas.Canvas, x, y, width, height, showCanvas.ScratchDC, 0, 0, SRCAND);
    SelectObject(showCanvas.ScratchDC, previous);
}

void drawHorizontalLine(std::int16_t sx)
{
    drawScanLine(scanLineH, sx, show.scanLineY, scanAreaWidth, scanLineThickness);
}
void drawVerticalLine(std::int16_t sy)
{
    drawScanLine(scanLineV, show.scanLineX, sy, scanLineThickness, scanAreaHeight);
}

void resetScanLines(std::int16_t sx, std::int16_t sy)
{
    show.scanLineX = sx;
    show.scanLineY = sy;
}

// Acts on positions prepareScanStep has just moved. A tick that ends a sweep draws no line over
// the figure runScan has just redrawn.
void advanceScanStep(std::int16_t sx, std::int16_t sy)
{
    const POINT target = layoutAnchors.scanTarget;
    switch (show.scanStep) {
    case ScanAim: show.scanStep = ScanConverge; break;
    case ScanSweepStart: show.scanStep = ScanSweepDown; break;
    case ScanSweepDown:
        if (show.scanLineY > sy + scanAreaHeight) {
            resetScanLines(sx, sy);
            show.scanStep = ScanSweepAcross;
        } else {
            drawHorizontalLine(sx);
        }
        break;
    case ScanSweepAcross:
        if (show.scanLineX > sx + scanAreaWidth) {
            resetScanLines(sx, sy);
            // A part's scan must begin at ScanAim, and choosePart does not set scanStep itself
            // when it sends a part here.
            show.scanStep = ScanAim;
            show.ShowPhase = Readout;
            show.readoutStep = StartInfoTexts;
        } else {
            drawVerticalLine(sy);
        }
        break;
    case ScanConverge:
        // Holds each line at the target, so that one arriving early waits there for the other
        // instead of overshooting.
        show.scanLineX = show.scanLineX < target.x ? show.scanLineX : target.x;
        show.scanLineY = show.scanLineY < target.y ? show.scanLineY : target.y;
        if (show.scanLineX >= target.x && show.scanLineY >= target.y) {
            show.scanStep = ScanAim;
            show.ShowPhase = Highlight;
        } else {
            drawHorizontalLine(sx);
            drawVerticalLine(sy);
        }
        break;
    }
}

RECT currentPieceRect()
{
    const SchematicPiece& piece = SchematicTable.pieces[show.currentPiece];
    std::int16_t left = int16(layoutAnchors.schematicOrigin.x + piece.x);
    std::int16_t top = int16(layoutAnchors.schematicOrigin.y + piece.y);
    return {left, top, int16(left + piece.width), int16(top + piece.height)};
}

void highlightStart(HDC screen)
{
    CombineRgn(DirtyRegion, DirtyRegion, SchematicRegion, RGN_OR);
    clipToDirtyRegion(screen, showCanvas.Canvas);
    drawSchematic(showCanvas.Canvas, SRCPAINT, -1, -1);
    show.highlightStep = HighlightRed;
    show.blinkCount = 0;
    show.blinkTicks = 0;
}

// Red only where the chosen piece has white pixels; the other pieces white over it.
void highlightRed(HDC screen)
{
    RECT piece = currentPieceRect();
    addDirtyRect(piece.left, piece.top, piece.right, piece.bottom);
    clipToDirtyRegion(screen, showCanvas.Canvas);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Red fills the rectangle, AND with the chosen piece blacks out all but its white pixels, and
    // OR brings back the neighbours that share the rectangle. Doing the OR before the AND would
    // lose them.
    FillRect(showCanvas.Canvas, &piece, red);
    drawSchematic(showCanvas.Canvas, SRCAND, show.currentPiece, -1);
    drawSchematic(showCanvas.Canvas, SRCPAINT, -1, show.currentPiece);
    DeleteObject(red);

    // Calls that find 0 or 1 stay in this step and the third moves on, so each red spell lasts
    // three ticks.
    std::int16_t t = show.blinkTicks;
    show.blinkTicks = int16(t + 1);
    if (t < 2)
        return;
    show.blinkTicks = 0;
    std::int16_t c = show.blinkCount;
    show.blinkCount = int16(c + 1);
    // c runs from 0 to 11, giving twelve red spells with eleven white ones between. The last spell
    // is red, so the piece is left in that colour for the readout.
    if (c <= 10) {
        show.highlightStep = HighlightWhite;
    } else {
        show.ShowPhase = Readout;
        show.readoutStep = StartReadout;
        show.highlightStep = HighlightStart;
        show.blinkCount = 0;
    }
}

void highlightWhite(HDC screen)
{
    RECT piece = currentPieceRect();
    addDirtyRect(piece.left, piece.top, piece.right, piece.bottom);
    clipToDirtyRegion(screen, showCanvas.Canvas);
    // White OR red is white, so the red needs no erasing first.
    drawSchematic(showCanvas.Canvas, SRCPAINT, show.currentPiece, -1);
    std::int16_t t = show.blinkTicks;
    show.blinkTicks = int16(t + 1);
    if (t >= 2) {
        show.blinkTicks = 0;
        show.highlightStep = HighlightRed;
    }
}

} // namespace

// The order matters: prepareScanStep moves the lines and names the area to refresh, the clip is
// set from it, the figure is redrawn white over the old lines, and only then are the new lines
// drawn.
void runScan(HDC screen)
{
    std::int16_t sx = layoutAnchors.schematicOrigin.x;
    std::int16_t sy = layoutAnchors.schematicOrigin.y;
    Band band = prepareScanStep(sx, sy);
    if (band.present) {
        // Limits the band to the figure, so the black around it is not refreshed.
        CombineRgn(band.region, SchematicRegion, band.region, RGN_AND);
        CombineRgn(DirtyRegion, DirtyRegion, band.region, RGN_OR);
        DeleteObject(band.region);
    }
    clipToDirtyRegion(screen, showCanvas.Canvas);
    drawSchematic(showCanvas.Canvas, SRCPAINT, -1, -1);
    advanceScanStep(sx, sy);
}

void runHighlight(HDC screen)
{
    switch (show.highlightStep) {
    case HighlightStart: highlightStart(screen); break;
    case HighlightRed: highlightRed(screen); break;
    case HighlightWhite: highlightWhite(screen); break;
    }
}
