// FillRect and brushes: right and bottom edges excluded, stock and solid brushes, bad input.
#include "gdi_test_support.h"

using namespace gditest;

namespace {

using Filling = GdiTest;

TEST_F(Filling, FillRectExcludesTheRightAndBottomEdges)
{
    MemoryCanvas canvas(colourBitmap(5, 4));
    canvas.fill(RGB(255, 255, 255));
    // Covers columns 1 to 3 and rows 1 to 2, which leaves a white border on each side where a
    // wrong edge would show.
    RECT rect{1, 1, 4, 3};
    EXPECT_TRUE(FillRect(canvas.dc, &rect, HBRUSH(GetStockObject(BLACK_BRUSH))));
    EXPECT_EQ(picture(canvas.bitmap), (std::vector<std::string>{".....", ".###.", ".###.", "....."}));
}

TEST_F(Filling, EmptyAndInvertedRectanglesFillNothing)
{
    MemoryCanvas canvas(colourBitmap(3, 3));
    canvas.fill(RGB(255, 255, 255));
    // One rectangle without width, one with both edges inverted and one without height on the
    // bottom edge. The inverted one must not be put in order and filled. The return value is left
    // unchecked, since just the pixels matter here.
    for (RECT rect : {RECT{1, 1, 1, 3}, RECT{2, 2, 1, 1}, RECT{0, 3, 3, 3}})
        FillRect(canvas.dc, &rect, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(picture(canvas.bitmap), (std::vector<std::string>{"...", "...", "..."}));
}

TEST_F(Filling, StockBrushesHaveTheirDocumentedColours)
{
    MemoryCanvas canvas(colourBitmap(1, 1));
    struct Case {
        int stock;
        COLORREF colour;
    };
    // Each colour is checked twice, as the pixel it paints and as the colour GetObject reports, so
    // the two cannot drift apart. The single pixel needs no clearing, because each fill overwrites
    // it.
    for (Case c :
         {Case{WHITE_BRUSH, RGB(255, 255, 255)}, Case{LTGRAY_BRUSH, RGB(192, 192, 192)},
          Case{GRAY_BRUSH, RGB(128, 128, 128)}, Case{DKGRAY_BRUSH, RGB(64, 64, 64)}, Case{BLACK_BRUSH, RGB(0, 0, 0)}}) {
        RECT all{0, 0, 1, 1};
        FillRect(canvas.dc, &all, HBRUSH(GetStockObject(c.stock)));
        EXPECT_EQ(canvas.at(0, 0), c.colour) << c.stock;
        LOGBRUSH logical{};
        // On success GetObject returns the number of bytes it stored.
        EXPECT_EQ(GetObject(GetStockObject(c.stock), sizeof logical, &logical), int(sizeof logical));
        EXPECT_EQ(logical.lbColor, c.colour);
    }
}

TEST_F(Filling, BadHandlesAreRefused)
{
    MemoryCanvas canvas(colourBitmap(1, 1));
    RECT all{0, 0, 1, 1};
    EXPECT_FALSE(FillRect(HDC(), &all, HBRUSH(GetStockObject(BLACK_BRUSH))));
    EXPECT_FALSE(FillRect(canvas.dc, &all, HBRUSH()));
    EXPECT_FALSE(FillRect(canvas.dc, nullptr, HBRUSH(GetStockObject(BLACK_BRUSH))));
    // After deletion the handle is still a non-null value, so a plain null test in FillRect would
    // not be enough to refuse it.
    HBRUSH gone = CreateSolidBrush(RGB(1, 1, 1));
    DeleteObject(gone);
    EXPECT_FALSE(FillRect(canvas.dc, &all, gone));
}

} // namespace
