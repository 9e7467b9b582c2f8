// The virtual screen's damage list: what drawing on window contexts reports, and what not.
#include "gdi_test_support.h"

#include <algorithm>

using namespace gditest;

namespace {

using Damage = GdiTest;

// RECT has no equality operator; lists of left, top, right, bottom can be compared and are printed
// readably when a test fails.
std::vector<std::vector<int>> asLists(const std::vector<RECT>& rects)
{
    std::vector<std::vector<int>> lists;
    for (const RECT& r : rects)
        lists.push_back({r.left, r.top, r.right, r.bottom});
    return lists;
}

TEST_F(Damage, CopiesOntoTheScreenReportTheirClippedArea)
{
    platform::gdi::initDisplay(16, 16, 24);
    // The origin and the visible rectangle are both in screen coordinates, so context point (0, 0)
    // is screen point (4, 4).
    HDC window = platform::gdi::createWindowDC(4, 4, {RECT{4, 4, 12, 12}});
    MemoryCanvas source(colourBitmap(4, 4));
    EXPECT_TRUE(platform::gdi::takeDamage().empty());
    // Rows 1 and 2 of the context are screen rows 5 and 6, and columns 0 and 1 are screen columns
    // 4 and 5, which gives 4, 5, 6, 7 with right and bottom excluded.
    BitBlt(window, -2, 1, 20, 2, source.dc, 0, 0, SRCCOPY);
    // The source is 4 wide: context columns -2 to 2 are read, of which 0 and 1 are visible.
    EXPECT_EQ(asLists(platform::gdi::takeDamage()), (std::vector<std::vector<int>>{{4, 5, 6, 7}}));
    EXPECT_TRUE(platform::gdi::takeDamage().empty()) << "taking empties the list";
    platform::gdi::releaseWindowDC(window);
}

TEST_F(Damage, ATakingListKeptFromTickToTickHoldsOnlyEachTicksRectangles)
{
    platform::gdi::initDisplay(10, 10, 24);
    // Drops whatever is pending, so that the rectangles added below are the whole list.
    platform::gdi::takeDamage();
    // Starts with a stale rectangle to show that taking replaces the contents instead of
    // appending.
    std::vector<RECT> kept{RECT{7, 7, 8, 8}};
    platform::gdi::addDamage(RECT{0, 0, 2, 2});
    platform::gdi::takeDamage(kept);
    EXPECT_EQ(asLists(kept), (std::vector<std::vector<int>>{{0, 0, 2, 2}})) << "what the list held is gone";
    platform::gdi::addDamage(RECT{3, 3, 4, 4});
    platform::gdi::takeDamage(kept);
    EXPECT_EQ(asLists(kept), (std::vector<std::vector<int>>{{3, 3, 4, 4}}));
    // With no new damage the list must come back empty, not still holding the last tick's
    // rectangle.
    platform::gdi::takeDamage(kept);
    EXPECT_TRUE(kept.empty());
}

TEST_F(Damage, MemoryContextsReportNothing)
{
    // The display is not set up again here, so earlier damage has to be drained before the check.
    platform::gdi::takeDamage();
    MemoryCanvas canvas(colourBitmap(4, 4));
    canvas.fill(RGB(1, 1, 1));
    PatBlt(canvas.dc, 0, 0, 4, 4, DSTINVERT);
    EXPECT_TRUE(platform::gdi::takeDamage().empty());
}

TEST_F(Damage, ManySeparateRectanglesStayFewAndCoverEveryDrawnPixel)
{
    platform::gdi::initDisplay(400, 10, 24);
    HDC window = platform::gdi::createWindowDC(0, 0, {RECT{0, 0, 400, 10}});
    // Single pixels from x = 10 to 308, two columns apart, so no two of them touch and joining
    // them must take in undrawn pixels.
    for (int i = 0; i < 150; ++i)
        PatBlt(window, 2 * i + 10, 1 + i % 5, 1, 1, WHITENESS);
    std::vector<RECT> damage = platform::gdi::takeDamage();
    // 150 rectangles must have been merged to fit in 65. How they are merged is left open; the
    // loop below just demands that no drawn pixel is lost.
    EXPECT_LE(damage.size(), 65u);
    for (int i = 0; i < 150; ++i) {
        int x = 2 * i + 10, y = 1 + i % 5;
        EXPECT_TRUE(std::any_of(damage.begin(), damage.end(), [&](const RECT& r) {
            return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        })) << i;
    }
    platform::gdi::releaseWindowDC(window);
}

TEST_F(Damage, AddedRectanglesAreCutToTheScreen)
{
    platform::gdi::initDisplay(10, 10, 24);
    // The first rectangle is cut to 0, 8, 3, 10. The second lies wholly right of the 10-pixel
    // screen and the third has no width, so neither may leave an entry.
    platform::gdi::addDamage(RECT{-5, 8, 3, 20});
    platform::gdi::addDamage(RECT{20, 0, 30, 5});
    platform::gdi::addDamage(RECT{3, 3, 3, 9});
    EXPECT_EQ(asLists(platform::gdi::takeDamage()), (std::vector<std::vector<int>>{{0, 8, 3, 10}}));
}

} // namespace
