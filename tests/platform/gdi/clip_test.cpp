// What a drawing may touch: the clip region (copied when selected), a window's visible
// rectangles and origin, the target's and the source's bounds.
#include "gdi_test_support.h"

#include <random>

using namespace gditest;

namespace {

using Clipping = GdiTest;

// The two rectangles do not touch, so their union is a COMPLEXREGION. The copy covers the whole
// bitmap, yet row 3 lies in neither rectangle and stays white.
TEST_F(Clipping, CopyStaysInsideTheClipRegion)
{
    MemoryCanvas dest(colourBitmap(6, 4));
    dest.fill(RGB(255, 255, 255));
    MemoryCanvas source(colourBitmap(6, 4));
    source.fill(RGB(0, 0, 0));
    HRGN clip = CreateRectRgn(1, 0, 3, 2);
    HRGN second = CreateRectRgn(4, 2, 6, 3);
    CombineRgn(clip, clip, second, RGN_OR);
    ASSERT_EQ(SelectClipRgn(dest.dc, clip), COMPLEXREGION);

    BitBlt(dest.dc, 0, 0, 6, 4, source.dc, 0, 0, SRCCOPY);

    EXPECT_EQ(picture(dest.bitmap), (std::vector<std::string>{".##...", ".##...", "....##", "......"}));
    DeleteObject(clip);
    DeleteObject(second);
}

TEST_F(Clipping, SelectClipRgnCopiesTheRegionAndNullRemovesIt)
{
    MemoryCanvas dest(colourBitmap(4, 1));
    dest.fill(RGB(255, 255, 255));
    HRGN region = CreateRectRgn(0, 0, 1, 1);
    SelectClipRgn(dest.dc, region);
    // Changing or deleting the region afterwards leaves the context's clip as it was.
    SetRectRgn(region, 0, 0, 4, 1);
    DeleteObject(region);
    PatBlt(dest.dc, 0, 0, 4, 1, BLACKNESS);
    EXPECT_EQ(picture(dest.bitmap)[0], "#...");

    // A null handle takes the clip off rather than selecting an empty one, so the next fill
    // reaches all four columns.
    EXPECT_EQ(SelectClipRgn(dest.dc, HRGN()), SIMPLEREGION);
    PatBlt(dest.dc, 0, 0, 4, 1, BLACKNESS);
    EXPECT_EQ(picture(dest.bitmap)[0], "####");
    EXPECT_EQ(SelectClipRgn(dest.dc, HRGN(0xFFF0)), ERROR);

    // A clip selected after one was removed is the new region alone.
    HRGN later = CreateRectRgn(2, 0, 3, 1);
    SelectClipRgn(dest.dc, later);
    DeleteObject(later);
    // The row is all black by now, so a white fill shows the clip directly: only column 2 changes.
    PatBlt(dest.dc, 0, 0, 4, 1, WHITENESS);
    EXPECT_EQ(picture(dest.bitmap)[0], "##.#");
}

// An empty region is a clip that lets nothing through, unlike a null handle, which means no clip
// at all.
TEST_F(Clipping, EmptyClipRegionStopsAllDrawing)
{
    MemoryCanvas dest(colourBitmap(3, 1));
    dest.fill(RGB(255, 255, 255));
    HRGN empty = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(SelectClipRgn(dest.dc, empty), NULLREGION);
    DeleteObject(empty);
    RECT all{0, 0, 3, 1};
    FillRect(dest.dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(picture(dest.bitmap)[0], "...");
}

TEST_F(Clipping, SourceRectangleIsCutToTheSourceBitmap)
{
    MemoryCanvas dest(colourBitmap(5, 1));
    dest.fill(RGB(255, 255, 255));
    MemoryCanvas source(colourBitmap(2, 1));
    source.fill(RGB(0, 0, 0));
    // Source columns -1 to 3 exist only at 0 and 1.
    EXPECT_TRUE(BitBlt(dest.dc, 0, 0, 5, 1, source.dc, -1, 0, SRCCOPY));
    // Destination column x reads source column x - 1, so 1 and 2 turn black, while 0, 3 and 4 have
    // no source pixel and stay white. The call still reports success.
    EXPECT_EQ(picture(dest.bitmap)[0], ".##..");
}

TEST_F(Clipping, OverlappingCopyWithinOneBitmapReadsTheOriginalPixels)
{
    MemoryCanvas canvas(colourBitmap(5, 1));
    canvas.fill(RGB(255, 255, 255));
    RECT first{0, 0, 2, 1};
    FillRect(canvas.dc, &first, HBRUSH(GetStockObject(BLACK_BRUSH)));
    // Source columns 0 to 3 go to columns 1 to 4 of the same row. Copying in place from the left
    // would read pixels already overwritten and smear black over the whole row.
    BitBlt(canvas.dc, 1, 0, 4, 1, canvas.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(picture(canvas.bitmap)[0], "###..");
}

TEST_F(Clipping, WindowContextDrawsAtItsOriginInsideItsVisibleRectangles)
{
    platform::gdi::initDisplay(8, 4, 24);
    // Drops the damage gathered so far, so that the list read at the end holds this fill alone.
    platform::gdi::takeDamage();
    // The window's client area starts at (2, 1); only its part right of x = 4 is visible.
    HDC window = platform::gdi::createWindowDC(2, 1, {RECT{4, 0, 8, 4}});
    // The origin moves this to (2, 1, 6, 3) on the screen and the visible rectangle cuts it to (4,
    // 1, 6, 3), which is also the damage expected below.
    RECT rect{0, 0, 4, 2};
    FillRect(window, &rect, HBRUSH(GetStockObject(WHITE_BRUSH)));

    const Surface& screen = platform::gdi::screenSurface();
    std::string rows;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x)
            rows += screen.colour[y * 8 + x] ? '.' : '#';
        rows += '/';
    }
    EXPECT_EQ(rows, "########/####..##/####..##/########/");
    std::vector<RECT> damage = platform::gdi::takeDamage();
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_EQ((std::vector<int>{damage[0].left, damage[0].top, damage[0].right, damage[0].bottom}),
              (std::vector<int>{4, 1, 6, 3}));
    EXPECT_TRUE(platform::gdi::releaseWindowDC(window));
}

TEST_F(Clipping, ClipRegionOfAWindowContextIsInItsOwnCoordinates)
{
    platform::gdi::initDisplay(8, 2, 24);
    HDC window = platform::gdi::createWindowDC(3, 0, {RECT{0, 0, 8, 2}});
    // Window column 1 is screen column 3 + 1 = 4. Read as a screen column, 1 would lie left of the
    // fill, which starts at 3, and nothing would be drawn.
    HRGN clip = CreateRectRgn(1, 0, 2, 1);
    SelectClipRgn(window, clip);
    DeleteObject(clip);
    PatBlt(window, 0, 0, 5, 2, WHITENESS);
    const Surface& screen = platform::gdi::screenSurface();
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(screen.colour[x] != 0, x == 4) << x;
    platform::gdi::releaseWindowDC(window);
}

TEST_F(Clipping, OverlappingVisibleRectanglesDrawEachPixelOnce)
{
    platform::gdi::initDisplay(4, 1, 24);
    HDC window = platform::gdi::createWindowDC(0, 0, {RECT{0, 0, 3, 1}, RECT{1, 0, 4, 1}});
    // Inverting twice restores a pixel, so drawing the shared columns 1 and 2 once per rectangle
    // would leave them at 0 instead of 0xFFFFFF.
    PatBlt(window, 0, 0, 4, 1, DSTINVERT);
    const Surface& screen = platform::gdi::screenSurface();
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(screen.colour[x], 0xFFFFFFu) << x;
    platform::gdi::releaseWindowDC(window);
}

TEST_F(Clipping, RandomCopiesChangeExactlyThePixelsInsideClipDestinationAndSource)
{
    constexpr int size = 24;
    std::mt19937 random(2024);
    // Both ends are included. The fixed seed and the plain modulo give the same numbers on each
    // run, so a failing round can be repeated.
    auto coordinate = [&](int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); };
    MemoryCanvas dest(colourBitmap(size, size));
    MemoryCanvas source(colourBitmap(size / 2, size / 2));
    source.fill(RGB(0, 0, 0));
    for (int round = 0; round < 300; ++round) {
        // The previous round's clip is still selected here. That round could blacken pixels only
        // inside it, so the bitmap becomes all white again whether or not filling obeys the clip.
        dest.fill(RGB(255, 255, 255));
        std::vector<RECT> pieces(static_cast<std::size_t>(coordinate(1, 4)));
        HRGN clip = CreateRectRgn(0, 0, 0, 0);
        for (RECT& piece : pieces) {
            int left = coordinate(-4, size), top = coordinate(-4, size);
            piece = RECT{std::int16_t(left), std::int16_t(top), std::int16_t(left + coordinate(0, 12)),
                         std::int16_t(top + coordinate(0, 12))};
            HRGN part = CreateRectRgnIndirect(&piece);
            CombineRgn(clip, clip, part, RGN_OR);
            DeleteObject(part);
        }
        SelectClipRgn(dest.dc, clip);
        DeleteObject(clip);
        int x = coordinate(-6, size), y = coordinate(-6, size), w = coordinate(0, 20), h = coordinate(0, 20);
        int sx = coordinate(-6, 10), sy = coordinate(-6, 10);
        BitBlt(dest.dc, x, y, w, h, source.dc, sx, sy, SRCCOPY);
        for (int py = 0; py < size; ++py)
            for (int px = 0; px < size; ++px) {
                bool inClip = std::any_of(pieces.begin(), pieces.end(), [&](const RECT& r) {
                    return px >= r.left && px < r.right && py >= r.top && py < r.bottom;
                });
                // The source pixel that would land here. With x = 5 and sx = -2, column 5 reads
                // -2, which does not exist, and column 7 reads 0, the first that can be copied.
                int readX = px - x + sx, readY = py - y + sy;
                bool inSource = readX >= 0 && readX < size / 2 && readY >= 0 && readY < size / 2;
                bool copied = inClip && inSource && px >= x && px < x + w && py >= y && py < y + h;
                ASSERT_EQ(dest.at(px, py), copied ? RGB(0, 0, 0) : RGB(255, 255, 255))
                    << "round " << round << " at " << px << "," << py;
            }
    }
    SelectClipRgn(dest.dc, HRGN());
}

} // namespace
