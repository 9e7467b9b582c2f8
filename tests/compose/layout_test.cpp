// Layout anchors on screens of several sizes, piece centres, and the figure's region.
#include "assets/catalogue.h"
#include "assets/loader.h"
#include "compose/layout.h"
#include "compose/show_canvas.h"
#include "platform/gdi.h"
#include "shell/frame_tick.h"

#include <gtest/gtest.h>

namespace {

// The catalogue with the sizes the loader gives the real tiles and pieces.
void catalogueWithLoadedSizes()
{
    // These tests load no bitmaps, so the sizes are written by hand. They go in after
    // buildCatalogue has set up the entries and before computeLayout, which works out the piece
    // centres from them.
    resetLoader();
    buildCatalogue();
    DecorationTable[slotButton].width = 24;
    DecorationTable[slotButton].height = 24;
    DecorationTable[slotRightTriangle].width = 20;
    DecorationTable[slotRightTriangle].height = 33;
    // Indexed by piece number, width first: piece 8 is 19 wide and 139 high. The loop below pairs
    // sizes and pieces by index alone, so the order must match SchematicTable.pieces.
    const SIZE pieceSizes[17] = {{27, 41}, {5, 12},   {66, 66},  {60, 46}, {9, 22},  {9, 22},
                                 {5, 19},  {55, 175}, {19, 139}, {5, 19},  {14, 36}, {22, 70},
                                 {15, 79}, {34, 22},  {14, 64},  {13, 56}, {19, 26}};
    for (int i = 0; i < 17; ++i) {
        SchematicTable.pieces[i].width = pieceSizes[i].cx;
        SchematicTable.pieces[i].height = pieceSizes[i].cy;
    }
}

// The points are screen coordinates. caseFor fills the struct by position, and swapping two POINT
// fields here would still compile, so both must change together.
struct AnchorCase {
    std::int16_t width, height;
    POINT origin, titlePos, leftPanel, rightPanel, schematicOrigin, digitColumn, viewWindow, upperText, lowerText;
};
// GoogleTest finds this overload through the argument's type and prints a failing case as, say,
// 1024x768 instead of raw bytes.
void PrintTo(const AnchorCase& c, std::ostream* out) { *out << c.width << "x" << c.height; }

// EXPECT rather than ASSERT lets one run report each misplaced anchor, with the label telling them
// apart.
void expectPoint(POINT actual, POINT expected, const char* what)
{
    EXPECT_EQ(actual.x, expected.x) << what;
    EXPECT_EQ(actual.y, expected.y) << what;
}

// The sum is an int and is cast back to 16 bits. Negative offsets work too: 24 moved by -20 gives
// 4.
POINT shifted(POINT at, int dx, int dy)
{
    return POINT{static_cast<std::int16_t>(at.x + dx), static_cast<std::int16_t>(at.y + dy)};
}

// Every anchor of a screen is its 640 x 480 position moved by the origin.
AnchorCase caseFor(std::int16_t width, std::int16_t height, int ox, int oy)
{
    return AnchorCase{width,
                      height,
                      shifted({0, 0}, ox, oy),
                      shifted({24, 24}, ox, oy),
                      shifted({24, 106}, ox, oy),
                      shifted({298, 106}, ox, oy),
                      shifted({56, 110}, ox, oy),
                      shifted({166, 131}, ox, oy),
                      shifted({317, 208}, ox, oy),
                      shifted({318, 113}, ox, oy),
                      shifted({318, 377}, ox, oy)};
}

class AnchorTest : public ::testing::TestWithParam<AnchorCase> { };

TEST_P(AnchorTest, PlaceTheDesignCentredOnTheScreen)
{
    const AnchorCase& c = GetParam();
    catalogueWithLoadedSizes();
    // computeLayout takes no arguments, so the screen and the catalogue sizes must be in place
    // before it runs.
    setShowScreen(RECT{0, 0, c.width, c.height});
    computeLayout();
    const LayoutAnchors& a = layoutAnchors;
    expectPoint(a.origin, c.origin, "origin");
    expectPoint(a.titlePos, c.titlePos, "titlePos");
    expectPoint(a.leftPanel, c.leftPanel, "leftPanel");
    expectPoint(a.rightPanel, c.rightPanel, "rightPanel");
    expectPoint(a.schematicOrigin, c.schematicOrigin, "schematicOrigin");
    expectPoint(a.digitColumn, c.digitColumn, "digitColumn");
    expectPoint(a.viewWindow, c.viewWindow, "viewWindow");
    expectPoint(a.upperTextOrigin, c.upperText, "upperTextOrigin");
    expectPoint(a.lowerTextOrigin, c.lowerText, "lowerTextOrigin");
}

// The origin is half of what the screen has beyond 640 x 480: 800 x 600 gives 160 / 2 = 80 and 120
// / 2 = 60. Odd differences round towards zero, so 639 gives 0, not -1, and 801 gives 80. A
// smaller screen moves the design off the top left: 600 x 400 gives -20, -40.
INSTANTIATE_TEST_SUITE_P(Screens, AnchorTest,
                         ::testing::Values(caseFor(640, 480, 0, 0), caseFor(800, 600, 80, 60),
                                           caseFor(1024, 768, 192, 144), caseFor(639, 480, 0, 0),
                                           caseFor(801, 600, 80, 60), caseFor(600, 400, -20, -40)),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(PieceCentres, RoundDownFromTheLoadedSizes)
{
    catalogueWithLoadedSizes();
    setShowScreen(RECT{0, 0, 640, 480});
    computeLayout();
    struct Centre {
        int index, x, y;
    };
    // Pieces 0 and 8 are odd in both directions, 1 and 16 only in width, and 13 in neither. For
    // piece 0, 27 x 41, the half size counts as 13 and 20.
    const Centre centres[] = {{0, 51, 40}, {16, 91, 195}, {8, 10, 140}, {1, 51, 27}, {13, 77, 303}};
    for (const Centre& c : centres) {
        EXPECT_EQ(SchematicTable.pieces[c.index].centreX, c.x) << SchematicTable.pieces[c.index].name;
        EXPECT_EQ(SchematicTable.pieces[c.index].centreY, c.y) << SchematicTable.pieces[c.index].name;
    }
}

// Whether the point lies in one of the 17 piece rectangles at the schematic origin.
bool insideSomePiece(int x, int y)
{
    // Right and bottom edges are excluded, as in a GDI region, so the two can be compared pixel by
    // pixel.
    const POINT at = layoutAnchors.schematicOrigin;
    for (int i = 0; i < SchematicTable.count; ++i) {
        const SchematicPiece& p = SchematicTable.pieces[i];
        if (x >= at.x + p.x && x < at.x + p.x + p.width && y >= at.y + p.y && y < at.y + p.y + p.height)
            return true;
    }
    return false;
}

TEST(SchematicRegionTest, CoversExactlyThePieceRectangles)
{
    catalogueWithLoadedSizes();
    setShowScreen(RECT{0, 0, 800, 600});
    computeLayout();
    buildSchematicRegion();
    ASSERT_TRUE(SchematicRegion);
    const POINT at = layoutAnchors.schematicOrigin;
    // No piece covers the figure's top-left corner, so a region made of one bounding box would
    // fail here.
    EXPECT_FALSE(PtInRegion(SchematicRegion, at.x, at.y));
    // The scan goes two pixels beyond the area on each side to catch a region that is too large.
    // Counting gives one failure message instead of one per pixel.
    int mismatches = 0;
    for (int y = at.y - 2; y < at.y + scanAreaHeight + 2; ++y)
        for (int x = at.x - 2; x < at.x + scanAreaWidth + 2; ++x)
            mismatches += (PtInRegion(SchematicRegion, x, y) != 0) != insideSomePiece(x, y);
    EXPECT_EQ(mismatches, 0);
    DeleteObject(SchematicRegion);
    SchematicRegion = HRGN{};
}

TEST(DirtyRegionTest, CollectsTheUnionOfTheAddedRectangles)
{
    // addDirtyRect needs an existing region to add to, so it starts as an empty one.
    DirtyRegion = CreateRectRgn(0, 0, 0, 0);
    ASSERT_TRUE(DirtyRegion);
    addDirtyRect(10, 10, 20, 20);
    addDirtyRect(15, 15, 30, 25);
    RECT box{};
    // Two overlapping rectangles whose union is no rectangle make a complex region, with the box
    // 10, 10 to 30, 25.
    EXPECT_EQ(GetRgnBox(DirtyRegion, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.bottom, 25);
    EXPECT_TRUE(PtInRegion(DirtyRegion, 29, 24));
    // This point and the next lie inside the bounding box but in neither rectangle.
    EXPECT_FALSE(PtInRegion(DirtyRegion, 12, 22));
    EXPECT_FALSE(PtInRegion(DirtyRegion, 25, 12));
    DeleteObject(DirtyRegion);
    DirtyRegion = HRGN{};
}

} // namespace
