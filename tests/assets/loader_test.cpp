// The staged loader over the program's resources: the cursor, the sizes it records, the
// failures that raise resourcesFailed, and the release of every object.
#include "assets/loader.h"
#include "compose/show_canvas.h"
#include "support/show_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The stage counts parts, tiles and pieces as 0, 1 and 2; 3 means all are done.
struct Cursor {
    int stage, index;
};

// Where the cursor stands after the given number of calls: 12 parts, 24 tiles, 17 pieces.
Cursor expectedCursorAfter(int calls)
{
    // Takes whole stages off the call count until the rest fits in one. After 12 calls the cursor
    // is already at stage 1, index 0; after 40 calls, 40 - 12 - 24 leaves stage 2, index 4; after
    // 53 it is at stage 3, index 0.
    const int stageSizes[] = {12, 24, 17};
    for (int stage = 0; stage < 3; ++stage) {
        if (calls < stageSizes[stage])
            return {stage, calls};
        calls -= stageSizes[stage];
    }
    return {3, 0};
}

TEST(LoadStep, ReportsTheEndExactlyOnTheFiftyFourthCall)
{
    ShowFixture layer(640, 480);
    layer.startAssets();
    // The 53 items take one call each and return 0, even the last. Only the next call finds
    // nothing left and returns 1, as does any call after it.
    for (int call = 1; call <= 53; ++call) {
        ASSERT_EQ(loadStep(layer.screen), 0) << "call " << call;
        const Cursor expected = expectedCursorAfter(call);
        ASSERT_EQ(loader.cursor.stage, expected.stage) << "call " << call;
        ASSERT_EQ(loader.cursor.index, expected.index) << "call " << call;
    }
    EXPECT_EQ(loadStep(layer.screen), 1);
    EXPECT_EQ(loadStep(layer.screen), 1);
    EXPECT_EQ(loader.resourcesFailed, 0);
}

TEST(LoadStep, FillsEveryHandleAndTheLargestSizes)
{
    ShowFixture layer(640, 480);
    layer.startAssets();
    layer.loadAll();
    ASSERT_EQ(loader.resourcesFailed, 0);
    for (int p = 0; p < PartTable.count; ++p) {
        const PartRecord& part = PartTable.parts[p];
        for (int i = 0; i < part.frameCount; ++i) {
            EXPECT_TRUE(part.frames[i].image) << part.stem << i;
            // Views are drawn without masks, so a mask handle here would be a wrong load.
            EXPECT_FALSE(part.frames[i].mask) << part.stem << i;
        }
    }
    const PartRecord& chip = PartTable.parts[1];
    EXPECT_EQ(chip.maxWidth, 112);
    EXPECT_EQ(chip.maxHeight, 156);
    EXPECT_EQ(PartTable.parts[4].maxWidth, 191);
    EXPECT_EQ(PartTable.parts[4].maxHeight, 166);
    for (int slot = 0; slot < decorationSlots; ++slot) {
        // Only the pipes and the two triangles have masks; the comparison below also fails when
        // any other tile gets one.
        const bool masked =
            (slot >= slotLupPipe && slot <= slotBlfPipe) || slot == slotLeftTriangle || slot == slotRightTriangle;
        EXPECT_TRUE(DecorationTable[slot].image) << DecorationTable[slot].name;
        EXPECT_EQ(static_cast<bool>(DecorationTable[slot].mask), masked) << DecorationTable[slot].name;
    }
    EXPECT_EQ(DecorationTable[slotTitle].width, 592);
    EXPECT_EQ(DecorationTable[slotTitle].height, 58);
    const SchematicPiece& hand = SchematicTable.pieces[16];
    EXPECT_TRUE(hand.image);
    EXPECT_EQ(hand.width, 19);
    EXPECT_EQ(hand.height, 26);
}

TEST(LoadStep, PiecesAreMonochromeAndViewsTakeTheScreenFormat)
{
    ShowFixture layer(640, 480);
    layer.startAssets();
    layer.loadAll();
    BITMAP piece{}, view{};
    ASSERT_TRUE(GetObject(SchematicTable.pieces[0].image, sizeof piece, &piece));
    ASSERT_TRUE(GetObject(PartTable.parts[0].frames[0].image, sizeof view, &view));
    // Bits times planes is 1 only for a monochrome bitmap, whichever way the display lays out its
    // colours.
    EXPECT_EQ(piece.bmBitsPixel * piece.bmPlanes, 1);
    EXPECT_GT(view.bmBitsPixel * view.bmPlanes, 1);
    EXPECT_EQ(view.bmWidth, 77);
    EXPECT_EQ(view.bmHeight, 127);
}

// A case either hides a resource before loading starts or lets all loading succeed and refuses an
// object made afterwards.
struct FailureCase {
    const char* name;
    const char* hiddenResource;       // or null
    platform::ObjectKind failingKind; // armed just before the scan lines are made
    bool armBeforeScanLines;
};
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class LoadingFailure : public ::testing::TestWithParam<FailureCase> { };

TEST_P(LoadingFailure, RunsAllStepsRaisesTheFlagAndReleasesEverything)
{
    const FailureCase& c = GetParam();
    ShowFixture layer(640, 480);
    if (c.hiddenResource)
        platform::hideResource(c.hiddenResource);
    layer.startAssets();
    // A missing resource does not cut loading short: the count stays at 53 items plus the closing
    // call.
    EXPECT_EQ(layer.loadAll(), 54);
    // Armed only now, after every load, so the refused creation falls in finishLoading and not on
    // one of the show's bitmaps.
    if (c.armBeforeScanLines)
        platform::failCreation(c.failingKind, 1);
    layer.finishLoading();
    EXPECT_EQ(loader.resourcesFailed, 1);
    releaseShow();
    // Measured against the count taken before the show, so an object leaked on the failure path
    // shows up.
    EXPECT_EQ(platform::liveDrawingObjects(), layer.objectsBefore);
}

INSTANTIATE_TEST_SUITE_P(Causes, LoadingFailure,
                         ::testing::Values(FailureCase{"HiddenFrame", "skull01", platform::ObjectKind::Bitmap, false},
                                           FailureCase{"HiddenTile", "hole", platform::ObjectKind::Bitmap, false},
                                           FailureCase{"HiddenPiece", "srhand", platform::ObjectKind::Bitmap, false},
                                           FailureCase{"ScanLineBitmap", nullptr, platform::ObjectKind::Bitmap, true},
                                           FailureCase{"RedBrush", nullptr, platform::ObjectKind::Brush, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadStep, AMissingFrameLeavesOnlyItsImageEmpty)
{
    ShowFixture layer(640, 480);
    // Frame names count from 00, so this is the second of the skull's three frames; the ones on
    // either side must still load.
    platform::hideResource("SKULL01");
    layer.startAssets();
    layer.loadAll();
    const PartRecord& skull = PartTable.parts[0];
    EXPECT_TRUE(skull.frames[0].image);
    EXPECT_FALSE(skull.frames[1].image);
    EXPECT_TRUE(skull.frames[2].image);
    EXPECT_EQ(loader.resourcesFailed, 1);
}

TEST(LoadStep, AMissingMaskIsNoFailure)
{
    ShowFixture layer(640, 480);
    // The mask's name is the tile's own with an m in front.
    platform::hideResource("mluppipe");
    layer.startAssets();
    layer.loadAll();
    EXPECT_TRUE(DecorationTable[slotLupPipe].image);
    EXPECT_FALSE(DecorationTable[slotLupPipe].mask);
    EXPECT_EQ(loader.resourcesFailed, 0);
}

// Every handle the show holds, so a test can see that a release leaves none behind.
int handlesHeld()
{
    int held = bool(showCanvas.Canvas) + bool(showCanvas.ScratchDC) + bool(showCanvas.canvasBitmap) +
               bool(showCanvas.canvasPreviousBitmap) + bool(DirtyRegion) + bool(SchematicRegion) + bool(scanLineV) +
               bool(scanLineH) + bool(loader.Palette);
    // Goes through the whole frame array, beyond the part's frame count, so a handle in an unused
    // entry is counted too.
    for (int p = 0; p < PartTable.count; ++p)
        for (const FrameBitmap& frame : PartTable.parts[p].frames)
            held += bool(frame.image) + bool(frame.mask);
    for (const SchematicPiece& piece : SchematicTable.pieces)
        held += bool(piece.image) + bool(piece.mask);
    for (const DecorationTile& tile : DecorationTable)
        held += bool(tile.image) + bool(tile.mask);
    return held;
}

TEST(ReleaseShow, FreesEverythingOnceAndNothingTheSecondTime)
{
    ShowFixture layer(800, 600);
    layer.loadShow();
    ASSERT_EQ(loader.resourcesFailed, 0);
    // Nine handles from the canvas, regions, scan lines and palette; 71 view frames; 17 pieces;
    // and 34 for the tiles, which are 24 images and 10 masks.
    EXPECT_EQ(handlesHeld(), 9 + 71 + 17 + 34);
    releaseShow();
    EXPECT_EQ(handlesHeld(), 0);
    EXPECT_EQ(platform::liveDrawingObjects(), layer.objectsBefore);
    EXPECT_EQ(PartTable.parts[1].maxHeight, 156) << "sizes stay";
    // A new object may be given a handle value that was just freed. If the second release still
    // deleted old handles, it could take this brush with it, and the count below would fall short
    // by one.
    HBRUSH bystander = CreateSolidBrush(RGB(1, 2, 3));
    releaseShow();
    EXPECT_EQ(platform::liveDrawingObjects(), layer.objectsBefore + 1);
    DeleteObject(bystander);
}

} // namespace
