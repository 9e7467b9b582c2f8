// The still picture: where the frame lies, how bars and buttons meet, the figure drawn by
// drawSchematic's only/except rule, and the picture on larger screens and lower depths.
#include "assets/loader.h"
#include "compose/picture_helpers.h"
#include "compose/show_canvas.h"
#include "compose/static_frame.h"
#include "gdi/colour.h"
#include "gdi/system_palette.h"
#include "support/show_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

using platform::Surface;

// Magenta reads the same in 0x00RRGGBB and in COLORREF's reversed byte order, so it equals the
// RGB(255, 0, 255) that the tests fill with. A pixel still holding it counts as not drawn.
constexpr std::uint32_t marker = 0xFF00FF;

void fillCanvas(COLORREF colour)
{
    // A null region removes the clip. With one left over from earlier drawing, the fill would miss
    // part of the Canvas.
    SelectClipRgn(showCanvas.Canvas, HRGN{});
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, showCanvas.screenW, showCanvas.screenH};
    FillRect(showCanvas.Canvas, &all, brush);
    DeleteObject(brush);
}

// What the full repaint draws, in its order, with the show's palette realised.
void paintPicture(HDC screen)
{
    // The previous palettes are kept so that both contexts can get them back at the end.
    HPALETTE screenPalette{}, canvasPalette{};
    if (loader.Palette) {
        screenPalette = SelectPalette(screen, loader.Palette, FALSE);
        canvasPalette = SelectPalette(showCanvas.Canvas, loader.Palette, FALSE);
        RealizePalette(showCanvas.Canvas);
        RealizePalette(screen);
    }
    SelectClipRgn(screen, HRGN{});
    // BLACKNESS reads no source, so an empty source context will do.
    BitBlt(screen, 0, 0, showCanvas.screenW, showCanvas.screenH, HDC{}, 0, 0, BLACKNESS);
    fillCanvas(RGB(0, 0, 0));
    drawStaticFrame(showCanvas.Canvas);
    // SRCPAINT ORs the pieces in, which shows them unaltered only over black; hence the black fill
    // before it. With -1, -1 the whole figure is drawn except piece 1.
    drawSchematic(showCanvas.Canvas, SRCPAINT, -1, -1);
    drawTitle(showCanvas.Canvas);
    presentAll(screen);
    // Putting the old palettes back leaves the show's palette selected in neither context when the
    // caller releases the show.
    if (loader.Palette) {
        SelectPalette(screen, screenPalette, FALSE);
        SelectPalette(showCanvas.Canvas, canvasPalette, FALSE);
    }
}

// This refers to the live surface, not a copy, so later drawing shows through it and it must not
// be used after the bitmap is gone.
const Surface& canvasSurface() { return bitmapSurface(showCanvas.canvasBitmap); }

// Right and bottom are exclusive: the title box's last column is 615, and 616 already belongs to
// the frame.
struct Box {
    int left, top, right, bottom;
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The title box and the two panels, inside the frame.
const Box windows[] = {{24, 24, 616, 82}, {24, 106, 274, 456}, {298, 106, 616, 456}};

TEST(StaticFrame, CoversTheDesignAreaOutsideItsThreeWindowsExactly)
{
    ShowFixture layer(640, 480);
    layer.loadShow();
    ASSERT_EQ(loader.resourcesFailed, 0);
    fillCanvas(RGB(255, 0, 255));
    drawStaticFrame(showCanvas.Canvas);
    const Surface& canvas = canvasSurface();
    int uncovered = 0, titleTouched = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            // Change inside the two panels is counted neither way, because the frame may reach
            // into them: the right triangle starts at x = 600, while its panel runs to 616. Only
            // the title box has to stay untouched.
            const bool inWindow =
                std::any_of(std::begin(windows), std::end(windows), [&](const Box& w) { return w.contains(x, y); });
            const bool changed = colourAt(canvas, x, y) != marker;
            uncovered += !inWindow && !changed;
            titleTouched += windows[0].contains(x, y) && changed;
        }
    EXPECT_EQ(uncovered, 0);
    EXPECT_EQ(titleTouched, 0) << "nothing of the frame lies inside the title box";
}

// Whether the canvas shows the tile's top-left w x h at (x, y).
bool showsTile(const Surface& canvas, std::int16_t slot, int x, int y, int w, int h)
{
    // The comparison ignores any mask, so it suits tiles drawn whole. The w x h asked for must fit
    // inside the tile.
    const Surface& tile = bitmapSurface(DecorationTable[slot].image);
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx)
            if (colourAt(canvas, x + dx, y + dy) != colourAt(tile, dx, dy))
                return false;
    return true;
}

TEST(StaticFrame, TheShortBarEndsWhereTheButtonBegins)
{
    ShowFixture layer(640, 480);
    layer.loadShow();
    fillCanvas(RGB(255, 0, 255));
    drawStaticFrame(showCanvas.Canvas);
    const Surface& canvas = canvasSurface();
    // The button fills the gap between the panels, x 274 to 298, and between title box and panels,
    // y 82 to 106.
    EXPECT_TRUE(showsTile(canvas, slotButton, 274, 82, 24, 24));
    // The bar's end is a column 4 pixels wide, 270 to 274, so it touches the button without going
    // under it. From top to bottom it is corner, edge and corner.
    EXPECT_TRUE(showsTile(canvas, slotUpperRightCorner, 270, 82, 4, 4));
    EXPECT_TRUE(showsTile(canvas, slotRightEdge, 270, 86, 4, 4));
    EXPECT_TRUE(showsTile(canvas, slotBottomRightCorner, 270, 102, 4, 4));
    // The middle run of 242 pixels ends with a 2-pixel piece of each tile.
    EXPECT_TRUE(showsTile(canvas, slotTopEdge, 268, 82, 2, 4));
    // The three strips stack to the bar's full height: 4 + 16 + 4 = 24, from y = 82 to 106.
    EXPECT_TRUE(showsTile(canvas, slotHorLine, 268, 86, 2, 16));
    EXPECT_TRUE(showsTile(canvas, slotBottomEdge, 268, 102, 2, 4));
    EXPECT_TRUE(showsTile(canvas, slotButton, 0, 0, 24, 24));
    // The last button touches the far corner: 640 - 24 = 616 and 480 - 24 = 456.
    EXPECT_TRUE(showsTile(canvas, slotButton, 616, 456, 24, 24));
}

// x and y give the tile's top-left pixel. They are screen positions only where the design's origin
// is 0, 0, as on 640 x 480.
struct Placement {
    std::int16_t slot;
    int x, y;
};

// The pipe tiles and their holes, and the triangles, at their places on a 640 x 480 screen.
const Placement pipeTiles[] = {
    {slotLupPipe, 283, 266}, {slotLdnPipe, 283, 285}, {slotRupPipe, 599, 265}, {slotRdnPipe, 599, 286},
    {slotTrtPipe, 42, 91},   {slotLdnPipe, 9, 124},   {slotBrtPipe, 42, 439},  {slotLupPipe, 9, 428},
    {slotTlfPipe, 246, 91},  {slotRdnPipe, 257, 124}, {slotBlfPipe, 246, 439}, {slotRupPipe, 257, 428},
};
const Placement holes[] = {
    {slotHole, 281, 268}, {slotHole, 281, 282}, {slotHole, 623, 267}, {slotHole, 623, 283},
    {slotHole, 39, 89},   {slotHole, 7, 121},   {slotHole, 39, 463},  {slotHole, 7, 430},
    {slotHole, 248, 89},  {slotHole, 281, 121}, {slotHole, 248, 463}, {slotHole, 281, 430},
};
const Placement triangles[] = {{slotLeftTriangle, 294, 265}, {slotRightTriangle, 600, 265}};

// This tests the pipe's whole rectangle and ignores its mask, so a pixel visible through a
// masked-out part of a pipe is also left out of the count.
bool underAPipe(int x, int y)
{
    return std::any_of(std::begin(pipeTiles), std::end(pipeTiles), [&](const Placement& p) {
        const DecorationTile& t = DecorationTable[p.slot];
        return x >= p.x && x < p.x + t.width && y >= p.y && y < p.y + t.height;
    });
}

// Pixels of the placed tile that the picture does not show: where a masked tile's mask is
// black its image must show, and a plain tile shows whole; pixels under a later pipe are
// not counted.
int misplacedPixels(const Surface& canvas, const Placement& p, bool skipUnderPipes)
{
    const DecorationTile& t = DecorationTable[p.slot];
    const Surface& image = bitmapSurface(t.image);
    const Surface* mask = t.mask ? &bitmapSurface(t.mask) : nullptr;
    int wrong = 0;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            // A mask pixel that is not black marks a see-through spot, where whatever lies beneath
            // may show.
            if (mask && colourAt(*mask, x, y) != blackPixel)
                continue;
            if (skipUnderPipes && underAPipe(p.x + x, p.y + y))
                continue;
            wrong += colourAt(canvas, p.x + x, p.y + y) != colourAt(image, x, y);
        }
    return wrong;
}

TEST(StaticFrame, PipesSitInTheirHolesAndTrianglesOnTheirBars)
{
    ShowFixture layer(640, 480);
    layer.loadShow();
    fillCanvas(RGB(255, 0, 255));
    drawStaticFrame(showCanvas.Canvas);
    const Surface& canvas = canvasSurface();
    // Pipes are checked in full. Passing true here would skip each pipe's own pixels, and the
    // check would pass whatever was drawn.
    for (const Placement& p : pipeTiles)
        EXPECT_EQ(misplacedPixels(canvas, p, false), 0) << DecorationTable[p.slot].name << " at " << p.x << "," << p.y;
    for (const Placement& p : holes)
        EXPECT_EQ(misplacedPixels(canvas, p, true), 0) << "hole at " << p.x << "," << p.y;
    for (const Placement& p : triangles)
        EXPECT_EQ(misplacedPixels(canvas, p, true), 0) << DecorationTable[p.slot].name;
}

// In only and except, -1 names no piece; drawn lists the indices of the pieces expected on the
// Canvas.
struct SchematicCall {
    const char* name;
    std::int16_t only, except;
    std::vector<int> drawn;
};
void PrintTo(const SchematicCall& c, std::ostream* out) { *out << c.name; }

std::vector<int> allPiecesBut(std::set<int> left)
{
    std::vector<int> drawn;
    for (int i = 0; i < 17; ++i)
        if (!left.count(i))
            drawn.push_back(i);
    return drawn;
}

class DrawSchematicTest : public ::testing::TestWithParam<SchematicCall> { };

// On a black Canvas, OR-ing pieces leaves white exactly where one of the drawn pieces has a
// white pixel.
TEST_P(DrawSchematicTest, DrawsThePiecesTheRuleNames)
{
    const SchematicCall& call = GetParam();
    ShowFixture layer(640, 480);
    layer.loadShow();
    fillCanvas(RGB(0, 0, 0));
    drawSchematic(showCanvas.Canvas, SRCPAINT, call.only, call.except);
    const POINT at = layoutAnchors.schematicOrigin;
    // One flag per pixel of the scan area, row by row. Overlapping pieces can only add white, as
    // OR does, so black bits are skipped rather than written. A piece must lie within the area for
    // its index to be valid.
    std::vector<bool> expectedWhite(scanAreaWidth * scanAreaHeight, false);
    for (int i : call.drawn) {
        const SchematicPiece& piece = SchematicTable.pieces[i];
        const Surface& bits = bitmapSurface(piece.image);
        for (int y = 0; y < piece.height; ++y)
            for (int x = 0; x < piece.width; ++x)
                if (monoWhite(bits, x, y))
                    expectedWhite[(piece.y + y) * scanAreaWidth + piece.x + x] = true;
    }
    const Surface& canvas = canvasSurface();
    int wrong = 0;
    for (int y = 0; y < scanAreaHeight; ++y)
        for (int x = 0; x < scanAreaWidth; ++x) {
            // The whole area is compared, not just the listed pieces, so white from a piece that
            // should have been left out fails as well.
            const std::uint32_t pixel = colourAt(canvas, at.x + x, at.y + y);
            wrong += pixel != (expectedWhite[y * scanAreaWidth + x] ? whitePixel : blackPixel);
        }
    EXPECT_EQ(wrong, 0);
}

// Piece 1 appears only when named by only, so both calls with only at -1 leave it out. With 7
// given for both, piece 7 is still drawn.
INSTANTIATE_TEST_SUITE_P(Calls, DrawSchematicTest,
                         ::testing::Values(SchematicCall{"WholeFigureWithoutTheChip", -1, -1, allPiecesBut({1})},
                                           SchematicCall{"ChipAlone", 1, -1, {1}},
                                           SchematicCall{"OnlyWinsOverExcept", 7, 7, {7}},
                                           SchematicCall{"FigureWithoutTheHead", -1, 0, allPiecesBut({0, 1})},
                                           SchematicCall{"OneBodyCylinder", 5, -1, {5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StillPicture, OnALargerScreenIsTheDesignMovedWithBlackAround)
{
    // The reference picture is copied out because the second fixture sets up the display again.
    // The inner block ends the first fixture before that, since both work on the same global show
    // state.
    std::vector<std::uint32_t> design;
    {
        ShowFixture layer(640, 480);
        layer.loadShow();
        paintPicture(layer.screen);
        design = platform::gdi::screenSurface().colour;
    }
    ShowFixture layer(800, 600);
    layer.loadShow();
    ASSERT_EQ(loader.resourcesFailed, 0);
    paintPicture(layer.screen);
    const Surface& screen = platform::gdi::screenSurface();
    int differing = 0, strayOutside = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            // The design sits at 80, 60. Screen pixel 80, 60 maps to index 0 of the reference, and
            // 719, 539 to 479 * 640 + 639 = 307199, its last entry.
            const bool inside = x >= 80 && x < 720 && y >= 60 && y < 540;
            if (inside)
                differing += colourAt(screen, x, y) != design[static_cast<std::size_t>((y - 60) * 640 + x - 80)];
            else
                strayOutside += colourAt(screen, x, y) != blackPixel;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(strayOutside, 0);
}

TEST(StillPicture, PresentingALeftPanelUnderAnEmptyClipChangesNothing)
{
    ShowFixture layer(640, 480);
    layer.loadShow();
    paintPicture(layer.screen);
    const std::vector<std::uint32_t> before = platform::gdi::screenSurface().colour;
    // The Canvas now differs from the screen, so any pixel that gets past the clip shows up as
    // red.
    fillCanvas(RGB(255, 0, 0));
    // finishLoading left DirtyRegion empty, and an empty region blocks all drawing, whereas a null
    // one would lift the clip.
    SelectClipRgn(layer.screen, DirtyRegion);
    presentLeftPanel(layer.screen);
    presentRightPanel(layer.screen);
    EXPECT_TRUE(platform::gdi::screenSurface().colour == before);
    addDirtyRect(30, 120, 40, 130);
    // SelectClipRgn works with a copy of the region, so the added rectangle takes effect only
    // after selecting it again.
    SelectClipRgn(layer.screen, DirtyRegion);
    presentLeftPanel(layer.screen);
    const Surface& screen = platform::gdi::screenSurface();
    // The first and last pixels of the rectangle turn red, while x = 40, its excluded right edge,
    // keeps the old colour.
    EXPECT_EQ(colourAt(screen, 30, 120), 0xFF0000u);
    EXPECT_EQ(colourAt(screen, 39, 129), 0xFF0000u);
    EXPECT_EQ(colourAt(screen, 40, 129), before[129 * 640 + 40]);
}

class DepthTest : public ::testing::TestWithParam<int> { };

TEST_P(DepthTest, ThePictureUsesOnlyTheDisplaysColoursAndLeavesNothingBehind)
{
    const int depth = GetParam();
    ShowFixture layer(640, 480, depth);
    layer.loadShow();
    ASSERT_EQ(loader.resourcesFailed, 0);
    paintPicture(layer.screen);
    // The allowed set is built after painting, once the show's palette has been realised. At depth
    // 24 it goes unused, because the colours there are not limited.
    std::set<std::uint32_t> allowed;
    const auto entries = depth == 4 ? platform::gdi::vgaColours() : platform::gdi::systemPalette().used();
    for (const PALETTEENTRY& e : entries)
        allowed.insert(static_cast<std::uint32_t>(e.peRed << 16 | e.peGreen << 8 | e.peBlue));
    const std::set<std::uint32_t> used(platform::gdi::screenSurface().colour.begin(),
                                       platform::gdi::screenSurface().colour.end());
    if (depth != 24) {
        for (std::uint32_t colour : used)
            EXPECT_TRUE(allowed.count(colour)) << std::hex << colour;
    }
    if (depth == 4) {
        EXPECT_STREQ(DecorationTable[slotLogo].name, "logo16");
        BITMAP logo{};
        GetObject(DecorationTable[slotLogo].image, sizeof logo, &logo);
        // Bits per pixel times planes is the full colour depth, so 1 means a monochrome bitmap.
        EXPECT_EQ(logo.bmBitsPixel * logo.bmPlanes, 1);
        EXPECT_EQ(logo.bmWidth, 155);
    } else {
        EXPECT_STREQ(DecorationTable[slotLogo].name, "logo");
    }
    // A black screen would also pass the check against the allowed colours; this rules it out.
    EXPECT_GE(used.size(), 4u) << "the picture is more than a few flat colours";
    // Releasing here, ahead of the fixture's destructor, lets the count be compared with the one
    // taken before any show object was made. The destructor calls releaseShow again, so a second
    // call must do no harm.
    releaseShow();
    EXPECT_EQ(platform::liveDrawingObjects(), layer.objectsBefore);
}

INSTANTIATE_TEST_SUITE_P(Depths, DepthTest, ::testing::Values(24, 8, 4),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

} // namespace
