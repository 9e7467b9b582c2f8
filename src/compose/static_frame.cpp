// The still picture: bars of 4-pixel frame tiles around a 16-pixel fill, buttons at the
// joints, the triangles and the pipe clamps, the title, the figure; and the copies to screen.
#include "compose/static_frame.h"

#include "assets/catalogue.h"
#include "compose/layout.h"
#include "compose/show_canvas.h"
#include "platform/gdi.h"
#include "program/int16.h"

#include <algorithm>

namespace {

// The slot is not range-checked, so it has to be one of the DecorationSlot values.
const DecorationTile& tile(std::int16_t slot) { return DecorationTable[slot]; }

// Copies the top-left w x h of a bitmap to (x, y), restoring what the source context held.
void copyBitmap(HDC dc, HDC source, HBITMAP bitmap, int x, int y, int w, int h, DWORD rop)
{
    // A tile or piece that failed to load is simply left out of the picture.
    if (!bitmap)
        return;
    HBITMAP kept = SelectObject(source, bitmap);
    BitBlt(dc, x, y, w, h, source, 0, 0, rop);
    // Taking the bitmap out again lets it be selected elsewhere or deleted, and leaves the source
    // context ready for the next copy.
    SelectObject(source, kept);
}

// dc is drawn on, tiles is the memory context that holds one tile at a time, and origin is the
// design's corner on the target. drawTile and drawMaskedTile add origin themselves, so callers
// pass positions within the design and must not add it again.
struct FrameContext {
    HDC dc;
    HDC tiles;
    POINT origin;
};

// A w or h below the tile's size cuts it at the right or bottom, which is how runs and bars end
// exactly.
void drawTile(const FrameContext& f, std::int16_t slot, int x, int y, int w, int h)
{
    copyBitmap(f.dc, f.tiles, tile(slot).image, f.origin.x + x, f.origin.y + y, w, h, SRCCOPY);
}

void drawWholeTile(const FrameContext& f, std::int16_t slot, int x, int y)
{
    drawTile(f, slot, x, y, tile(slot).width, tile(slot).height);
}

void drawButton(const FrameContext& f, int x, int y) { drawWholeTile(f, slotButton, x, y); }

void drawHole(const FrameContext& f, int x, int y) { drawWholeTile(f, slotHole, x, y); }

// A tile whose mask is missing (damaged resources) is copied whole rather than not at all.
void drawMaskedTile(const FrameContext& f, int x, int y, std::int16_t slot)
{
    const DecorationTile& t = tile(slot);
    const int atX = f.origin.x + x;
    const int atY = f.origin.y + y;
    if (!t.mask) {
        copyBitmap(f.dc, f.tiles, t.image, atX, atY, t.width, t.height, SRCCOPY);
        return;
    }
    // The AND blackens the target where the mask is black, and the OR then lays the image into
    // that gap. The order cannot be swapped, and the image has to be black outside its shape or it
    // would mark the background.
    copyBitmap(f.dc, f.tiles, t.mask, atX, atY, t.width, t.height, SRCAND);
    copyBitmap(f.dc, f.tiles, t.image, atX, atY, t.width, t.height, SRCPAINT);
}

// Tiles SLOT along a run of LENGTH pixels, each piece cut to what is left.
void drawRun(const FrameContext& f, std::int16_t slot, int x, int y, int length, bool horizontal)
{
    const DecorationTile& t = tile(slot);
    const int step = horizontal ? t.width : t.height;
    // The step is 0 for a tile that never loaded; without the second test the loop would not end.
    for (int done = 0; done < length && step > 0; done += step) {
        // A tile 16 pixels long over a run of 58 gives pieces of 16, 16, 16 and 10.
        const int piece = std::min(step, length - done);
        if (horizontal)
            drawTile(f, slot, x + done, y, piece, t.height);
        else
            drawTile(f, slot, x, y + done, t.width, piece);
    }
}

// Draws a framed upright bar whose length includes its top and bottom edges: first the top row
// with its corners, then the middle row by row, then the bottom row. The thickness is not passed
// in; it follows from the tiles, 4 + 16 + 4 = 24 pixels with 4-pixel edges and a 16-pixel fill.
void drawVerticalBar(const FrameContext& f, int x, int y, int length)
{
    const int fill = tile(slotVertLine).width;
    const int leftW = tile(slotLeftEdge).width;
    drawWholeTile(f, slotUpperLeftCorner, x, y);
    drawRun(f, slotTopEdge, x + tile(slotUpperLeftCorner).width, y, fill, true);
    drawWholeTile(f, slotUpperRightCorner, x + tile(slotUpperLeftCorner).width + fill, y);

    // What the two edges leave over: 350 - 4 - 4 = 342 with 4-pixel edges.
    const int middle = length - tile(slotTopEdge).height - tile(slotBottomEdge).height;
    // The left edge tile sets the row height for all three columns, so the fill and the right edge
    // tiles have to be at least as tall, or a row would reach past them.
    const int rowStep = tile(slotLeftEdge).height;
    for (int done = 0; done < middle && rowStep > 0; done += rowStep) {
        const int rowY = y + tile(slotTopEdge).height + done;
        const int h = std::min(rowStep, middle - done);
        drawTile(f, slotLeftEdge, x, rowY, leftW, h);
        drawTile(f, slotVertLine, x + leftW, rowY, fill, h);
        drawTile(f, slotRightEdge, x + leftW + fill, rowY, tile(slotRightEdge).width, h);
    }

    // Measured back from the far end, so the bar closes exactly at y + length whatever the
    // middle's last row was cut to.
    const int bottomY = y + length - tile(slotBottomEdge).height;
    drawWholeTile(f, slotBottomLeftCorner, x, bottomY);
    drawRun(f, slotBottomEdge, x + tile(slotBottomLeftCorner).width, bottomY, fill, true);
    drawWholeTile(f, slotBottomRightCorner, x + tile(slotBottomLeftCorner).width + fill, bottomY);
}

// The upright bar with its axes swapped: the left end, the middle column by column, then the right
// end, with the thickness taken from the height of the slotHorLine tile.
void drawHorizontalBar(const FrameContext& f, int x, int y, int length)
{
    const int fill = tile(slotHorLine).height;
    const int topH = tile(slotTopEdge).height;
    drawWholeTile(f, slotUpperLeftCorner, x, y);
    drawRun(f, slotLeftEdge, x, y + tile(slotUpperLeftCorner).height, fill, false);
    drawWholeTile(f, slotBottomLeftCorner, x, y + tile(slotUpperLeftCorner).height + fill);

    const int middle = length - tile(slotLeftEdge).width - tile(slotRightEdge).width;
    // Here the top edge tile sets the column width, so the fill and the bottom edge tiles have to
    // be at least as wide.
    const int columnStep = tile(slotTopEdge).width;
    for (int done = 0; done < middle && columnStep > 0; done += columnStep) {
        const int columnX = x + tile(slotLeftEdge).width + done;
        const int w = std::min(columnStep, middle - done);
        drawTile(f, slotTopEdge, columnX, y, w, topH);
        drawTile(f, slotHorLine, columnX, y + topH, w, fill);
        drawTile(f, slotBottomEdge, columnX, y + topH + fill, w, tile(slotBottomEdge).height);
    }

    // Placed from the far end, so that the bar meets the next button without a gap or overlap.
    const int rightX = x + length - tile(slotRightEdge).width;
    drawWholeTile(f, slotUpperRightCorner, rightX, y);
    drawRun(f, slotRightEdge, rightX, y + tile(slotUpperRightCorner).height, fill, false);
    drawWholeTile(f, slotBottomRightCorner, rightX, y + tile(slotUpperRightCorner).height + fill);
}

enum PipeOrientation : std::int16_t { pipeHorizontal = 0, pipeVertical = 1 };

// holeX and holeY give the top-left corner of the hole within the design. Only the direction that
// matches the orientation is read: 1 lets the pipe run right or down from the hole, and another
// value lets it run left or up.
struct PipePlacement {
    int holeX;
    int holeY;
    std::int16_t slot;
    std::int16_t orientation;
    std::int16_t xDirection;
    std::int16_t yDirection;
};

// Each pipe tile is nudged so that it lies on its hole's rim, by slot.
POINT pipeNudge(std::int16_t slot)
{
    switch (slot) {
    case slotLupPipe:
    case slotRupPipe: return POINT{0, -2};
    case slotLdnPipe:
    case slotRdnPipe: return POINT{0, 3};
    case slotTrtPipe:
    case slotBrtPipe: return POINT{3, 0};
    case slotTlfPipe:
    case slotBlfPipe: return POINT{-2, 0};
    default: return POINT{0, 0};
    }
}

void drawPipe(const FrameContext& f, const PipePlacement& pipe)
{
    const DecorationTile& hole = tile(slotHole);
    const DecorationTile& t = tile(pipe.slot);
    // The hole is drawn first because the pipe's end lies over it.
    drawHole(f, pipe.holeX, pipe.holeY);
    int x = pipe.holeX;
    int y = pipe.holeY;
    if (pipe.orientation == pipeHorizontal) {
        // The pipe starts a quarter of the way into the hole, or ends a quarter short of its far
        // side. With a hole 12 wide and a pipe 20 wide, it starts at x + 3 going right; going left
        // it starts at x - 11 and so ends at x + 9.
        x += pipe.xDirection == 1 ? hole.width / 4 : -t.width + hole.width - hole.width / 4;
        y += hole.height / 2 - t.height / 2;
    } else if (pipe.orientation == pipeVertical) {
        // Centres the pipe across the hole; the halves are rounded down separately, so odd sizes
        // may sit one pixel off.
        x += hole.width / 2 - t.width / 2;
        y += pipe.yDirection == 1 ? hole.height / 4 : -t.height + hole.height - hole.height / 4;
    }
    const POINT nudge = pipeNudge(pipe.slot);
    drawMaskedTile(f, x + nudge.x, y + nudge.y, pipe.slot);
}

// Positions shared by the drawing steps, all relative to the design's origin. bw and bh are the
// button's size; xl, xm and xr are where a hole starts to sit centred on the left, middle and
// right bars, and ym and yb do the same for the upper and lower rails.
struct FrameMetrics {
    int bw, bh;
    int centreLine;
    int xl, xm, xr;
    int ym, yb;
};

FrameMetrics frameMetrics()
{
    FrameMetrics m{};
    m.bw = tile(slotButton).width;
    m.bh = tile(slotButton).height;
    // The panels' middle height: 233 is the title's 58 plus half of the panels' 350.
    m.centreLine = 2 * m.bh + 233;
    // Centres a hole on a bar's fill: with an edge of 4, a fill of 16 and a hole of 12 the offset
    // is 4 + 8 - 6 = 6.
    const int holeOnFillX = tile(slotLeftEdge).width + tile(slotVertLine).width / 2 - tile(slotHole).width / 2;
    const int holeOnFillY = tile(slotTopEdge).height + tile(slotHorLine).height / 2 - tile(slotHole).height / 2;
    m.xl = holeOnFillX;
    m.xm = m.bw + 250 + holeOnFillX;
    // 568 is the two panel widths together, 250 + 318.
    m.xr = 2 * m.bw + 568 + holeOnFillX;
    m.ym = m.bh + 58 + holeOnFillY;
    // 408 is the title's 58 plus the panels' 350, so this is the rail below the panels.
    m.yb = 2 * m.bh + 408 + holeOnFillY;
    return m;
}

// The row of buttons and bars above or below the two panels.
void drawPanelRail(const FrameContext& f, const FrameMetrics& m, int y)
{
    drawButton(f, 0, y);
    drawHorizontalBar(f, m.bw, y, 250);
    drawButton(f, m.bw + 250, y);
    drawHorizontalBar(f, 2 * m.bw + 250, y, 318);
    drawButton(f, 2 * m.bw + 568, y);
}

// Draws the title's box first, then the upper rail, the three upright bars and the lower rail. The
// fixed lengths meet only with 24-pixel buttons: 24 + 592 + 24 = 640 across the title, 3 * 24 +
// 250 + 318 = 640 along a rail, and 3 * 24 + 58 + 350 = 480 from top to bottom.
void drawBarsAndButtons(const FrameContext& f, const FrameMetrics& m)
{
    const int bw = m.bw, bh = m.bh;
    drawButton(f, 0, 0);
    drawHorizontalBar(f, bw, 0, 592);
    drawButton(f, bw + 592, 0);
    drawVerticalBar(f, 0, bh, 58);
    // With 24-pixel buttons this is x = 616, the same column as 2 * bw + 568 below, so the
    // right-hand bars line up.
    drawVerticalBar(f, bw + 592, bh, 58);
    drawPanelRail(f, m, bh + 58);
    drawVerticalBar(f, 0, 2 * bh + 58, 350);
    drawVerticalBar(f, bw + 250, 2 * bh + 58, 350);
    drawVerticalBar(f, 2 * bw + 568, 2 * bh + 58, 350);
    drawPanelRail(f, m, 2 * bh + 408);
}

// Both triangles point into the right panel's sides at its middle height. They have to follow the
// bars, because each covers the edge tile facing the panel and so joins the bar's fill.
void drawTriangles(const FrameContext& f, const FrameMetrics& m)
{
    const int c = m.centreLine;
    const DecorationTile& ltri = tile(slotLeftTriangle);
    const DecorationTile& rtri = tile(slotRightTriangle);
    drawMaskedTile(f, m.bw + 250 + tile(slotLeftEdge).width + tile(slotVertLine).width, c - ltri.height / 2,
                   slotLeftTriangle);
    // The tile's width is subtracted so that its right side ends where the right bar's fill
    // begins.
    drawMaskedTile(f, 2 * m.bw + 568 + tile(slotLeftEdge).width - rtri.width, c - rtri.height / 2, slotRightTriangle);
}

void drawPipes(const FrameContext& f, const FrameMetrics& m)
{
    const int c = m.centreLine, bw = m.bw, bh = m.bh;
    const int holeW = tile(slotHole).width, holeH = tile(slotHole).height;
    // A quarter of a triangle's height, used to set one pipe above and one below the centre line:
    // a triangle 80 high moves them 20 each way.
    const int ltriQ = tile(slotLeftTriangle).height / 4, rtriQ = tile(slotRightTriangle).height / 4;
    const auto half = [](std::int16_t slot) { return tile(slot).height / 2; };
    // The first four pipes flank the triangles on the middle and right bars. The other eight sit
    // in pairs at the left panel's corners, one on the rail and one on the upright bar, each 15
    // pixels in from the corner: 235 is 250 - 15, 73 is 58 + 15 and 393 is 408 - 15. At the far
    // ends the hole's own size is taken off too, so the inset is the same on both sides.
    const PipePlacement pipes[] = {
        {m.xm, c - half(slotLupPipe) - ltriQ, slotLupPipe, pipeHorizontal, 1, 1},
        {m.xm, c + ltriQ - half(slotLdnPipe) - holeH / 4, slotLdnPipe, pipeHorizontal, 1, 1},
        {m.xr, c + 1 - half(slotRupPipe) - rtriQ - holeH / 4, slotRupPipe, pipeHorizontal, -1, 1},
        {m.xr, c + 1 - half(slotRdnPipe) + rtriQ - holeH / 4, slotRdnPipe, pipeHorizontal, -1, 1},
        {bw + 15, m.ym, slotTrtPipe, pipeVertical, 1, 1},
        {m.xl, 2 * bh + 73, slotLdnPipe, pipeHorizontal, 1, 1},
        {bw + 15, m.yb, slotBrtPipe, pipeVertical, 1, -1},
        {m.xl, 2 * bh + 393 - holeH, slotLupPipe, pipeHorizontal, 1, 1},
        {bw + 235 - holeW, m.ym, slotTlfPipe, pipeVertical, 1, 1},
        {m.xm, 2 * bh + 73, slotRdnPipe, pipeHorizontal, -1, 1},
        {bw + 235 - holeW, m.yb, slotBlfPipe, pipeVertical, 1, -1},
        {m.xm, 2 * bh + 393 - holeH, slotRupPipe, pipeHorizontal, -1, 1},
    };
    for (const PipePlacement& pipe : pipes)
        drawPipe(f, pipe);
}

void copyCanvasToScreen(HDC screen, POINT at, int width, int height)
{
    // Source and target use the same position, because the Canvas has the screen's size and
    // coordinates.
    BitBlt(screen, at.x, at.y, width, height, showCanvas.Canvas, at.x, at.y, SRCCOPY);
}

} // namespace

// Builds the frame in layers: bars and buttons, then the triangles over the bars' edges, then the
// holes and pipes over the bars. It needs the tiles loaded and the layout computed. The title and
// the figure are separate calls, so they can be drawn again without the frame.
void drawStaticFrame(HDC dc)
{
    // The tiles get a context of their own here, so the ScratchDC is not touched.
    const FrameContext f{dc, CreateCompatibleDC(dc), layoutAnchors.origin};
    const FrameMetrics m = frameMetrics();
    drawBarsAndButtons(f, m);
    drawTriangles(f, m);
    drawPipes(f, m);
    // Each copy has put the context's first bitmap back, so no tile is still selected when the
    // context is deleted.
    DeleteDC(f.tiles);
}

// With only at -1 the whole figure is drawn but for the piece except and the chip; otherwise just
// the one piece. Both arguments are positions in SchematicTable, not part ids, and an except of -1
// leaves out no further piece.
void drawSchematic(HDC dc, DWORD rop, std::int16_t only, std::int16_t except)
{
    // An index outside the table draws nothing.
    if (only != -1 && (only < 0 || only >= SchematicTable.count))
        return;
    const std::int16_t first = only == -1 ? 0 : only;
    // The end is exclusive: only = 3 gives the range 3 to 4, which is that one piece.
    const std::int16_t last = only == -1 ? SchematicTable.count : int16(only + 1);
    const POINT at = layoutAnchors.schematicOrigin;
    for (std::int16_t i = first; i < last; ++i) {
        const SchematicPiece& piece = SchematicTable.pieces[i];
        // Asking for a piece by index overrides both exclusions, so only = 1 draws the chip.
        if ((i != except && piece.partId != chipPartId) || i == only)
            copyBitmap(dc, showCanvas.ScratchDC, piece.image, at.x + piece.x, at.y + piece.y, piece.width, piece.height,
                       rop);
    }
}

void drawTitle(HDC dc)
{
    const DecorationTile& title = tile(slotTitle);
    copyBitmap(dc, showCanvas.ScratchDC, title.image, layoutAnchors.titlePos.x, layoutAnchors.titlePos.y, title.width,
               title.height, SRCCOPY);
}

// Copies just the 640 x 480 design; on a larger screen the area around it is left alone.
void presentAll(HDC screen) { copyCanvasToScreen(screen, layoutAnchors.origin, designWidth, designHeight); }

// Takes only the panel's inside, 250 x 350 pixels, so the bars around it need no second copy.
void presentLeftPanel(HDC screen) { copyCanvasToScreen(screen, layoutAnchors.leftPanel, leftPanelWidth, panelHeight); }

void presentRightPanel(HDC screen)
{
    copyCanvasToScreen(screen, layoutAnchors.rightPanel, rightPanelWidth, panelHeight);
}
