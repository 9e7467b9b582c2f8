// The region operations by handle: result types, sources that are also the destination,
// bad handles and pointers, empty and inverted rectangles, and creation through the table.
#include "box_printing.h"
#include "core/handle_table.h"
#include "gdi/region.h"
#include "host/host.h"
#include "platform/gdi_region.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using platform::ObjectKind;

using platform::gdi::Box;

// Frees every region a test made and checks that nothing else was left behind.
class RegionApi : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Creation failures are process-wide settings, so they are cleared both before and after a
        // test to keep them from reaching the next one.
        platform::clearFaults();
        // The leak check compares against this count, so regions that were alive before the test
        // do no harm.
        liveBefore_ = platform::liveObjects(ObjectKind::Region);
    }
    void TearDown() override
    {
        // The recorded regions must go before the count below is taken. A region created without
        // make is not in this list, and the test has to remove it itself.
        for (HRGN region : made_)
            platform::handles().remove(region.value(), ObjectKind::Region);
        for (WORD value : others_)
            platform::handles().remove(value, ObjectKind::Bitmap);
        EXPECT_EQ(platform::liveObjects(ObjectKind::Region), liveBefore_);
        platform::clearFaults();
    }

    HRGN make(int left, int top, int right, int bottom)
    {
        HRGN region = CreateRectRgn(left, top, right, bottom);
        EXPECT_TRUE(region);
        made_.push_back(region);
        return region;
    }
    // A handle that once named a region and names nothing now.
    HRGN stale()
    {
        HRGN region = CreateRectRgn(0, 0, 4, 4);
        // The handle is not recorded in made_, as it has already been removed and must not be
        // removed again at the end.
        platform::handles().remove(region.value(), ObjectKind::Region);
        return region;
    }
    // A live handle of another kind.
    HRGN otherKind()
    {
        // A bare Object is enough, because the tests depend only on the kind it is registered
        // under. It is removed under that same kind in TearDown.
        WORD value = platform::handles().add(ObjectKind::Bitmap, std::make_unique<platform::Object>());
        others_.push_back(value);
        return HRGN(value);
    }
    static Box boxOf(HRGN region)
    {
        // If the call fails and leaves the rectangle alone, the -1 values show up, where zeros
        // would look like an empty region.
        RECT box{-1, -1, -1, -1};
        GetRgnBox(region, &box);
        return platform::gdi::toBox(box);
    }

private:
    int liveBefore_ = 0;
    std::vector<HRGN> made_;
    std::vector<WORD> others_;
};

// One combination with its expected type and bounding box. The type is checked twice, as the
// result of CombineRgn and later of GetRgnBox.
struct CombineCase {
    int mode;
    RECT second;
    int type;
    Box box;
};

TEST_F(RegionApi, CombineGivesTheResultAndItsType)
{
    // The first operand is always (0, 0, 10, 10).
    const CombineCase cases[] = {
        {RGN_AND, {5, 0, 15, 10}, SIMPLEREGION, {5, 0, 10, 10}},
        {RGN_AND, {10, 0, 20, 10}, NULLREGION, {0, 0, 0, 0}},
        {RGN_OR, {5, 0, 15, 10}, SIMPLEREGION, {0, 0, 15, 10}},
        {RGN_OR, {10, 0, 20, 5}, COMPLEXREGION, {0, 0, 20, 10}},
        {RGN_OR, {0, 10, 10, 20}, SIMPLEREGION, {0, 0, 10, 20}},
        {RGN_XOR, {5, 0, 15, 10}, COMPLEXREGION, {0, 0, 15, 10}},
        {RGN_XOR, {0, 0, 10, 10}, NULLREGION, {0, 0, 0, 0}},
        {RGN_DIFF, {5, 0, 15, 10}, SIMPLEREGION, {0, 0, 5, 10}},
        {RGN_DIFF, {3, 3, 6, 6}, COMPLEXREGION, {0, 0, 10, 10}},
        {RGN_COPY, {50, 50, 60, 60}, SIMPLEREGION, {0, 0, 10, 10}},
    };
    // The type depends on the shape left over, not on the number of operands. A second square
    // right below the first merges with it into one rectangle and is simple, while (10, 0, 20, 5)
    // beside it makes an L, which is complex even though its bounding box is a plain (0, 0, 20,
    // 10).
    for (const CombineCase& c : cases) {
        HRGN dest = make(0, 0, 0, 0);
        // Created directly in order to go through the pointer version, so it is not recorded and
        // is removed at the end of the loop.
        HRGN second = CreateRectRgnIndirect(&c.second);
        EXPECT_EQ(CombineRgn(dest, make(0, 0, 10, 10), second, c.mode), c.type) << "mode " << c.mode;
        // A null rectangle is an error even though the region is valid.
        EXPECT_EQ(GetRgnBox(dest, nullptr), ERROR);
        RECT box{};
        EXPECT_EQ(GetRgnBox(dest, &box), c.type);
        EXPECT_EQ(platform::gdi::toBox(box), c.box) << "mode " << c.mode;
        platform::handles().remove(second.value(), ObjectKind::Region);
    }
}

TEST_F(RegionApi, DestinationMayBeEitherSource)
{
    for (int mode : {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY}) {
        HRGN expected = make(0, 0, 0, 0);
        // The reference result has a destination of its own, separate from both sources.
        CombineRgn(expected, make(0, 0, 10, 10), make(5, 5, 15, 15), mode);

        HRGN first = make(0, 0, 10, 10);
        // If the destination were overwritten before both sources had been read, this result would
        // differ from the reference.
        CombineRgn(first, first, make(5, 5, 15, 15), mode);
        EXPECT_TRUE(EqualRgn(first, expected)) << "dest is the first source, mode " << mode;

        HRGN second = make(5, 5, 15, 15);
        CombineRgn(second, make(0, 0, 10, 10), second, mode);
        EXPECT_TRUE(EqualRgn(second, expected)) << "dest is the second source, mode " << mode;
    }
    HRGN all = make(0, 0, 10, 10);
    // All three handles are the same here, and a region combined with itself by exclusive or
    // leaves nothing.
    EXPECT_EQ(CombineRgn(all, all, all, RGN_XOR), NULLREGION);
}

TEST_F(RegionApi, BadHandlesGiveErrorAndLeaveTheDestinationAlone)
{
    HRGN dest = make(1, 2, 3, 4);
    HRGN good = make(0, 0, 10, 10);
    RECT box{};
    RECT probe{0, 0, 5, 5};
    // Three ways to be bad: the null handle, a handle whose region is gone, and a live handle of
    // another kind.
    for (HRGN bad : {HRGN(), stale(), otherKind()}) {
        EXPECT_EQ(CombineRgn(bad, good, good, RGN_OR), ERROR);
        EXPECT_EQ(CombineRgn(dest, bad, good, RGN_OR), ERROR);
        EXPECT_EQ(CombineRgn(dest, good, bad, RGN_AND), ERROR);
        EXPECT_EQ(GetRgnBox(bad, &box), ERROR);
        EXPECT_EQ(OffsetRgn(bad, 1, 1), ERROR);
        EXPECT_EQ(PtInRegion(bad, 1, 1), FALSE);
        EXPECT_EQ(RectInRegion(bad, &probe), FALSE);
        EXPECT_EQ(EqualRgn(bad, good), FALSE);
        EXPECT_EQ(EqualRgn(good, bad), FALSE);
        // Returns nothing to compare, so the check is that the call comes back.
        SetRectRgn(bad, 0, 0, 1, 1);
    }
    // RGN_COPY takes the first source alone, so a null second handle is accepted, unlike in the
    // other modes above.
    EXPECT_EQ(CombineRgn(dest, good, HRGN(), RGN_COPY), SIMPLEREGION);
    EXPECT_EQ(boxOf(dest), (Box{0, 0, 10, 10}));
    // The valid modes run from RGN_AND, 1, to RGN_COPY, 5, so 0 and 6 lie just outside them.
    for (int mode : {0, 6, -1}) {
        HRGN untouched = make(1, 2, 3, 4);
        EXPECT_EQ(CombineRgn(untouched, good, good, mode), ERROR) << "mode " << mode;
        EXPECT_EQ(boxOf(untouched), (Box{1, 2, 3, 4}));
    }
    EXPECT_FALSE(CreateRectRgnIndirect(nullptr));
    EXPECT_EQ(RectInRegion(good, nullptr), FALSE);
}

TEST_F(RegionApi, EmptyAndInvertedRectanglesMakeEmptyRegions)
{
    // In order: no size at all, no width, no height, left beyond right, and top below bottom.
    // Inverted edges are not swapped, so (10, 10, 5, 20) is as empty as the rest.
    const RECT empties[] = {{0, 0, 0, 0}, {5, 5, 5, 9}, {5, 5, 9, 5}, {10, 10, 5, 20}, {5, 20, 10, 10}};
    for (const RECT& rect : empties) {
        HRGN region = make(rect.left, rect.top, rect.right, rect.bottom);
        EXPECT_EQ(boxOf(region), (Box{0, 0, 0, 0}));
        EXPECT_EQ(GetRgnBox(region, nullptr), ERROR);
        RECT box{};
        EXPECT_EQ(GetRgnBox(region, &box), NULLREGION);
        EXPECT_EQ(PtInRegion(region, rect.left, rect.top), FALSE);
        EXPECT_TRUE(EqualRgn(region, make(0, 0, 0, 0)));
        HRGN set = make(0, 0, 10, 10);
        SetRectRgn(set, rect.left, rect.top, rect.right, rect.bottom);
        // SetRectRgn gives no result, so the type is read from the offset that follows. Moving an
        // empty region leaves it empty.
        EXPECT_EQ(OffsetRgn(set, 3, 3), NULLREGION);
    }
}

TEST_F(RegionApi, EdgesIncludeLeftAndTopOnly)
{
    HRGN region = make(2, 3, 6, 8);
    struct Probe {
        int x, y;
        BOOL inside;
    };
    // The region covers columns 2 to 5 and rows 3 to 7, so (5, 7) is its last pixel, while x = 6
    // and y = 8 are already outside.
    const Probe points[] = {{2, 3, TRUE}, {5, 7, TRUE}, {6, 3, FALSE}, {2, 8, FALSE}, {1, 3, FALSE}, {2, 2, FALSE}};
    for (const Probe& p : points)
        EXPECT_EQ(PtInRegion(region, p.x, p.y), p.inside) << p.x << "," << p.y;
    // The first two share only an edge line with the region and no pixel; the third is exactly its
    // last pixel.
    const RECT touchingRight{6, 3, 9, 8}, touchingBottom{2, 8, 6, 9}, cornerPixel{5, 7, 6, 8};
    EXPECT_EQ(RectInRegion(region, &touchingRight), FALSE);
    EXPECT_EQ(RectInRegion(region, &touchingBottom), FALSE);
    EXPECT_EQ(RectInRegion(region, &cornerPixel), TRUE);
}

TEST_F(RegionApi, OffsetAndSetMoveTheRegion)
{
    HRGN region = make(0, 0, 10, 10);
    CombineRgn(region, region, make(20, 0, 30, 10), RGN_OR);
    EXPECT_EQ(OffsetRgn(region, -5, 7), COMPLEXREGION);
    // The squares [0, 10) and [20, 30) move to [-5, 5) and [15, 25). That puts the first point
    // below in the gap and the second on the first column of the right square.
    EXPECT_EQ(boxOf(region), (Box{-5, 7, 25, 17}));
    EXPECT_EQ(PtInRegion(region, 10, 10), FALSE);
    EXPECT_EQ(PtInRegion(region, 15, 10), TRUE);
    SetRectRgn(region, 1, 1, 2, 2);
    EXPECT_EQ(boxOf(region), (Box{1, 1, 2, 2}));
    // An offset of zero changes nothing and serves to read the type.
    EXPECT_EQ(OffsetRgn(region, 0, 0), SIMPLEREGION);
}

TEST_F(RegionApi, BoxBeyondTheSixteenBitRangeIsClamped)
{
    HRGN region = make(30000, 0, 30010, 10);
    OffsetRgn(region, 10000, 0);
    // The region now spans 40000 to 40010, beyond the largest 16-bit value, so both edges are
    // reported as 32767 and the box looks empty in width. Only the report is clamped: the point at
    // 40005 is still found, and moving back restores the exact region.
    EXPECT_EQ(boxOf(region), (Box{32767, 0, 32767, 10}));
    EXPECT_EQ(PtInRegion(region, 40005, 5), TRUE);
    OffsetRgn(region, -10000, 0);
    EXPECT_TRUE(EqualRgn(region, make(30000, 0, 30010, 10)));
}

TEST_F(RegionApi, CreationIsCountedAndCanBeMadeToFail)
{
    int before = platform::liveObjects(ObjectKind::Region);
    make(0, 0, 1, 1);
    EXPECT_EQ(platform::liveObjects(ObjectKind::Region), before + 1);
    // The count refers to creations from here on: the next one succeeds, the second fails, and the
    // third at the end succeeds again.
    platform::failCreation(ObjectKind::Region, 2);
    make(0, 0, 1, 1);
    const RECT rect{0, 0, 1, 1};
    EXPECT_FALSE(CreateRectRgnIndirect(&rect));
    // The failed creation must not leave an object in the count.
    EXPECT_EQ(platform::liveObjects(ObjectKind::Region), before + 2);
    make(0, 0, 1, 1);
}

} // namespace
