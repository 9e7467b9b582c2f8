// The --fps box: drawn over the picture's bottom-left corner, presented again whenever the
// picture is drawn under it, and the rest of the picture shown as it is.
#include "host/sdl/fps_overlay.h"

#include <gtest/gtest.h>

using namespace platform::host;
using platform::Surface;

namespace {

// The right and bottom edges lie outside the box, as the loops below need: a bottom of 200 ends at
// row 199.
bool inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

} // namespace

TEST(FpsOverlay, BoxInTheCornerOverAnUntouchedPicture)
{
    Surface picture = Surface::makeColour(320, 200);
    std::fill(picture.colour.begin(), picture.colour.end(), 0x336699u);
    FpsOverlay overlay;
    // The list goes in naming the whole picture as changed and comes back with the box appended,
    // so back() below is the box.
    std::vector<RECT> changed{RECT{0, 0, 320, 200}};
    const Surface& shown = overlay.compose(picture, changed);
    ASSERT_EQ(changed.size(), 2u) << "the box joins what is presented";
    const RECT box = changed.back();
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.bottom, 200);
    EXPECT_GT(box.right, 40);
    EXPECT_LT(box.top, 200 - 20);
    int white = 0, kept = 0, outsideCount = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            std::uint32_t pixel = shown.colour[std::size_t(y * 320 + x)];
            // Inside the box a pixel is either white or black; one that still has the picture's
            // colour fails here.
            if (inside(box, x, y)) {
                white += pixel == 0xFFFFFF;
                EXPECT_TRUE(pixel == 0xFFFFFF || pixel == 0) << x << "," << y;
            } else {
                ++outsideCount;
                kept += pixel == 0x336699u;
            }
        }
    EXPECT_GT(white, 50) << "the figures are drawn";
    EXPECT_EQ(kept, outsideCount) << "the rest of the picture is as it was";
}

TEST(FpsOverlay, DrawingUnderTheBoxShowsItAgainAndDrawingElsewhereDoesNot)
{
    Surface picture = Surface::makeColour(320, 200);
    FpsOverlay overlay;
    std::vector<RECT> first{RECT{0, 0, 320, 200}};
    overlay.compose(picture, first);
    const RECT box = first.back();

    picture.colour[std::size_t(10 * 320 + 300)] = 0xFF0000;
    // One pixel, 300 to 301 by 10 to 11, near the top right and clear of the box, so the list must
    // not grow.
    std::vector<RECT> elsewhere{RECT{300, 10, 301, 11}};
    const Surface& shown = overlay.compose(picture, elsewhere);
    EXPECT_EQ(elsewhere.size(), 1u);
    EXPECT_EQ(shown.colour[std::size_t(10 * 320 + 300)], 0xFF0000u);

    // A strip one row high just below the box's top edge: touching part of the box is enough for
    // its rectangle to be added again.
    std::vector<RECT> under{RECT{0, std::int16_t(box.top + 1), 5, std::int16_t(box.top + 2)}};
    overlay.compose(picture, under);
    ASSERT_EQ(under.size(), 2u);
    EXPECT_EQ(under.back().left, box.left);
    EXPECT_EQ(under.back().bottom, box.bottom);
}
