// Zoom on a real display: the zoom that fits, and scaled rectangles against a reference.
#include "host/shared/zoom.h"

#include <gtest/gtest.h>

#include <random>

using namespace platform::host;
using platform::Surface;

// Checks how a fixed-size picture is enlarged onto a display. The first test covers the choice of
// a whole-number zoom from the display's size. The second copies scaled rectangles into a window's
// pixel buffer and compares each pixel with a slow, direct calculation. The last covers rectangles
// that leave nothing to draw. The copying tests build their own source surface and target buffer,
// so no state passes between tests.
TEST(Zoom, LargestThatFitsTheDesign)
{
    struct Case {
        int width, height, zoom;
    };
    // Both sides must hold the zoomed 640 by 480 design, so the smaller quotient decides:
    // 2560x1440 gives 4 and 3, hence 3. One missing row at 1280x959 drops the zoom to 1, and
    // 320x200 still gets 1, not 0.
    const Case cases[] = {{640, 480, 1},   {639, 480, 1},   {320, 200, 1},   {1280, 959, 1}, {1280, 960, 2},
                          {1920, 1080, 2}, {2560, 1440, 3}, {3840, 2160, 4}, {1920, 1440, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(fittingZoom(c.width, c.height), c.zoom) << c.width << "x" << c.height;
}

TEST(Zoom, ScaledRectanglesMatchAReference)
{
    std::mt19937 random(7);
    Surface screen = Surface::makeColour(13, 9);
    for (auto& pixel : screen.colour)
        pixel = random() & 0xFFFFFF;
    for (int round = 0; round < 300; ++round) {
        int zoom = 1 + int(random() % 4);
        int targetWidth = 1 + int(random() % 60), targetHeight = 1 + int(random() % 40);
        // Each row has 3 extra pixels beyond the target's width, and the fill colour shows any
        // write that strays into them.
        std::vector<std::uint32_t> before(std::size_t(targetWidth + 3) * std::size_t(targetHeight), 0xABCDEF);
        // Half the targets are a band of the window that starts away from its corner.
        int left = round % 2 ? zoom * int(random() % 4) : 0, top = round % 2 ? zoom * int(random() % 4) : 0;
        PixelTarget target{before.data(), targetWidth, targetHeight, targetWidth + 3, left, top};
        std::vector<std::uint32_t> pixels = before;
        target.pixels = pixels.data();
        // Gives -4 to range + 3, so rectangles may hang over an edge, be empty or be inverted.
        auto coordinate = [&](int range) { return std::int16_t(int(random() % unsigned(range + 8)) - 4); };
        RECT rect{coordinate(13), coordinate(9), coordinate(13), coordinate(9)};
        auto written = scaleRect(screen, rect, zoom, target);
        for (int y = 0; y < targetHeight; ++y)
            for (int x = 0; x < targetWidth + 3; ++x) {
                int sx = (x + left) / zoom, sy = (y + top) / zoom;
                // The last two conditions leave out a source pixel that the target would cut: with
                // zoom 3, width 10 and origin 0, 10 / 3 is 3, so columns 0 to 8 are drawn and
                // column 9 keeps the fill.
                bool inside = x < targetWidth && sx >= rect.left && sx < rect.right && sy >= rect.top &&
                              sy < rect.bottom && sx < 13 && sy < 9 && sx < (left + targetWidth) / zoom &&
                              sy < (top + targetHeight) / zoom;
                std::uint32_t expected = inside ? screen.colour[std::size_t(sy * 13 + sx)] : 0xABCDEF;
                ASSERT_EQ(pixels[std::size_t(y * (targetWidth + 3) + x)], expected)
                    << "round " << round << " at " << x << "," << y << " zoom " << zoom << " origin " << left << ","
                    << top;
                if (inside) {
                    ASSERT_TRUE(written.has_value());
                    // The returned rectangle is in window coordinates, so the band's origin is
                    // added before the check.
                    int wx = x + left, wy = y + top;
                    EXPECT_TRUE(wx >= written->left && wx < written->right && wy >= written->top &&
                                wy < written->bottom);
                }
            }
    }
}

TEST(Zoom, NothingInsideGivesNothing)
{
    Surface screen = Surface::makeColour(4, 4);
    std::vector<std::uint32_t> pixels(64, 1);
    PixelTarget target{pixels.data(), 8, 8, 8};
    EXPECT_FALSE(scaleRect(screen, RECT{2, 2, 2, 3}, 2, target).has_value());
    EXPECT_FALSE(scaleRect(screen, RECT{4, 0, 9, 4}, 2, target).has_value());
    EXPECT_FALSE(scaleRect(screen, RECT{-5, -5, 0, 0}, 1, target).has_value());
    // The rectangle is clipped to the 4 by 4 source first, and 4 * 2 gives the 8 expected on both
    // sides.
    auto whole = scaleRect(screen, RECT{-5, -5, 40, 40}, 2, target);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->right, 8);
    EXPECT_EQ(whole->bottom, 8);
}
