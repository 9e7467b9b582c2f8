// The layout anchors of the centred design, the piece centres, and the show's shared
// drawing aids: the figure's region, the dirty region and the two red scan lines.
#include "compose/layout.h"

#include "assets/catalogue.h"
#include "assets/loader.h"
#include "compose/show_canvas.h"
#include "platform/gdi.h"
#include "program/int16.h"

// Derives screen positions from the screen size and the sizes of loaded tiles and pieces, then
// builds the regions and red lines that depend on them. prepareComposition therefore needs loading
// finished, the screen size set and the ScratchDC made. Its own order counts too, since the
// figure's region is placed by the layout. During the show, rectangles are gathered in
// DirtyRegion, which is then selected as the clip of both drawing targets.
LayoutAnchors layoutAnchors;
HRGN DirtyRegion;
HRGN SchematicRegion;
HBITMAP scanLineV;
HBITMAP scanLineH;

namespace {

// The sums are made as int and narrowed back to the 16 bits of a position.
POINT offset(POINT from, int dx, int dy) { return POINT{int16(from.x + dx), int16(from.y + dy)}; }

// Fills a fresh bitmap with pure red through the ScratchDC; false when the brush fails.
bool fillRed(HBITMAP bitmap, std::int16_t width, std::int16_t height)
{
    HBITMAP kept = SelectObject(showCanvas.ScratchDC, bitmap);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    if (red) {
        RECT area{0, 0, width, height};
        FillRect(showCanvas.ScratchDC, &area, red);
        DeleteObject(red);
    }
    // The bitmap has to leave the ScratchDC, because a bitmap can be selected into only one
    // context at a time and the ScratchDC serves every later copy.
    SelectObject(showCanvas.ScratchDC, kept);
    return static_cast<bool>(red);
}

// When only the brush fails, the bitmap stays in line, where releaseShow finds and frees it.
void makeScanLine(HDC screen, HBITMAP& line, std::int16_t width, std::int16_t height)
{
    line = CreateCompatibleBitmap(screen, width, height);
    if (!line || !fillRed(line, width, height))
        loader.resourcesFailed = 1;
}

} // namespace

void prepareComposition(HDC screen)
{
    computeLayout();
    // CombineRgn needs an existing region as its target, so an empty one is made for addDirtyRect
    // to grow.
    DirtyRegion = CreateRectRgn(0, 0, 0, 0);
    buildSchematicRegion();
    makeScanLines(screen);
}

void computeLayout()
{
    const DecorationTile& button = DecorationTable[slotButton];
    const std::int16_t bw = button.width;
    const std::int16_t bh = button.height;
    const std::int16_t rw = DecorationTable[slotRightTriangle].width;
    LayoutAnchors& a = layoutAnchors;

    // Centres the design: an 800 x 600 screen gives (80, 60), and 640 x 480 gives (0, 0).
    a.origin = POINT{int16((showCanvas.screenW - designWidth) / 2), int16((showCanvas.screenH - designHeight) / 2)};
    a.titlePos = offset(a.origin, bw, bh);
    // The same as leftPanel moved by (32, 4), since titleHeight is 58 and 62 - 58 = 4.
    a.schematicOrigin = offset(a.origin, bw + 32, 2 * bh + 62);
    // Above the panels lie a button row, the title row and a second button row, hence 2 * bh +
    // titleHeight.
    a.leftPanel = offset(a.origin, bw, 2 * bh + titleHeight);
    // To the left lie the left bar, the left panel and the middle bar, each bar as wide as a
    // button.
    a.rightPanel = offset(a.origin, 2 * bw + leftPanelWidth, 2 * bh + titleHeight);
    a.viewWindow = offset(a.rightPanel, 19, 102);
    a.upperTextOrigin = offset(a.rightPanel, rw, 7);
    a.lowerTextOrigin = offset(a.rightPanel, rw, 271);
    a.digitColumn = offset(a.leftPanel, 142, 25);

    for (std::int16_t i = 0; i < SchematicTable.count; ++i) {
        SchematicPiece& piece = SchematicTable.pieces[i];
        piece.centreX = int16(piece.x + piece.width / 2);
        piece.centreY = int16(piece.y + piece.height / 2);
    }
}

// The region is the union of the pieces' bounding rectangles, not of their visible shapes, and it
// is in screen coordinates. It includes the chip's piece, although drawSchematic normally leaves
// that out.
void buildSchematicRegion()
{
    const POINT at = layoutAnchors.schematicOrigin;
    SchematicRegion = CreateRectRgn(0, 0, 0, 0);
    for (std::int16_t i = 0; i < SchematicTable.count; ++i) {
        const SchematicPiece& piece = SchematicTable.pieces[i];
        const int left = at.x + piece.x;
        const int top = at.y + piece.y;
        HRGN part = CreateRectRgn(left, top, left + piece.width, top + piece.height);
        // CombineRgn allows the target to be one of its sources and copies what it needs, so part
        // can be deleted at once.
        CombineRgn(SchematicRegion, SchematicRegion, part, RGN_OR);
        DeleteObject(part);
    }
}

void makeScanLines(HDC screen)
{
    // The upright line is 5 x 343 pixels and the level one 102 x 5, so each spans the scan area in
    // one direction.
    makeScanLine(screen, scanLineV, scanLineThickness, scanAreaHeight);
    makeScanLine(screen, scanLineH, scanAreaWidth, scanLineThickness);
}

// Rectangles only accumulate: this never shrinks the region, and an empty rectangle leaves it as
// it was.
void addDirtyRect(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom)
{
    HRGN added = CreateRectRgn(left, top, right, bottom);
    CombineRgn(DirtyRegion, DirtyRegion, added, RGN_OR);
    DeleteObject(added);
}

// SelectClipRgn works on a copy, so rectangles added later have no effect until this is called
// again. One region can serve both contexts when they share the screen's coordinates, as the
// Canvas does.
void clipToDirtyRegion(HDC screen, HDC drawing)
{
    SelectClipRgn(screen, DirtyRegion);
    SelectClipRgn(drawing, DirtyRegion);
}
