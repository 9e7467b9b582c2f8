// Where the virtual screen sits in a window, and the smooth scale-down for small windows.
#include "host/shared/picture_fit.h"
#include "host/shared/pointer_motion.h"
#include "host/shared/scale_down.h"

#include <gtest/gtest.h>

#include <random>

using namespace platform::host;
using platform::Surface;

TEST(PictureFit, WholeZoomCentredOrTheDesignScaledDown)
{
    // An empty zoom leaves the choice to fitWindow. The screen sizes are in the program's pixels;
    // left, top and the shown sizes are in window pixels.
    struct Case {
        int width, height;
        std::optional<int> zoom;
        int screenWidth, screenHeight, fitZoom, left, top, shownWidth, shownHeight;
        bool scaledDown, noted;
    };
    // The zoom is the largest whole number that leaves a screen of at least 640x480: 1920x1080
    // allows 3 across but 2 down, so 2, and the screen becomes 960x540. Left-over pixels are
    // halved, rounding down: 1442 - 1440 gives top 1, 1281 - 1280 gives left 0. Below 640x480 the
    // screen keeps that size and is shrunk in proportion: for 300x200 the height decides, 640 *
    // 200 / 480 = 266 wide, and left is (300 - 266) / 2 = 17.
    const Case cases[] = {
        {640, 480, {}, 640, 480, 1, 0, 0, 640, 480, false, false},
        {800, 600, {}, 800, 600, 1, 0, 0, 800, 600, false, false},
        {1920, 1080, {}, 960, 540, 2, 0, 0, 1920, 1080, false, false},
        {1281, 961, {}, 640, 480, 2, 0, 0, 1280, 960, false, false},
        {1283, 963, {}, 641, 481, 2, 0, 0, 1282, 962, false, false},
        {2560, 1440, {}, 853, 480, 3, 0, 0, 2559, 1440, false, false},
        {2562, 1442, {}, 854, 480, 3, 0, 1, 2562, 1440, false, false},
        {1920, 1080, 1, 1920, 1080, 1, 0, 0, 1920, 1080, false, false},
        {1920, 1080, 5, 960, 540, 2, 0, 0, 1920, 1080, false, true},
        {300, 200, {}, 640, 480, 1, 17, 0, 266, 200, true, false},
        {320, 480, {}, 640, 480, 1, 0, 120, 320, 240, true, false},
        {639, 480, {}, 640, 480, 1, 0, 0, 639, 479, true, false},
        {300, 200, 2, 640, 480, 1, 17, 0, 266, 200, true, true},
    };
    for (const Case& c : cases) {
        // A zoom of 0 in the trace means that none was asked for.
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " zoom " << c.zoom.value_or(0));
        PictureFit fit = fitWindow(c.width, c.height, c.zoom);
        EXPECT_EQ(fit.screenWidth, c.screenWidth);
        EXPECT_EQ(fit.screenHeight, c.screenHeight);
        EXPECT_EQ(fit.zoom, c.fitZoom);
        EXPECT_EQ(fit.left, c.left);
        EXPECT_EQ(fit.top, c.top);
        EXPECT_EQ(fit.shownWidth, c.shownWidth);
        EXPECT_EQ(fit.shownHeight, c.shownHeight);
        EXPECT_EQ(fit.scaledDown, c.scaledDown);
        // A note appears only where the zoom asked for could not be used, as with 5 in 1920x1080;
        // a smaller one that fits is taken silently.
        EXPECT_EQ(!fit.note.empty(), c.noted) << fit.note;
    }
}

// A given window that changed size keeps the screen the program draws on.
TEST(PictureFit, AScreenAlreadyChosenIsCentredOrScaledDownInTheWindowsNewSize)
{
    struct Case {
        int screenWidth, screenHeight, width, height;
        int zoom, left, top, shownWidth, shownHeight;
        bool scaledDown;
    };
    // The zoom stays whole, so 960x720 shows 640x480 at 1 with borders of 160 and 120 instead of
    // stretching it by 1.5. In 725x407 the height is the tighter side for 862x484: 862 * 407 / 484
    // is 724.86, cut to 724. In 300x400 the width decides: 480 * 300 / 640 = 225 high, and top is
    // 175 / 2 = 87.
    const Case cases[] = {
        {640, 480, 960, 720, 1, 160, 120, 640, 480, false},
        {640, 480, 1300, 970, 2, 10, 5, 1280, 960, false},
        {862, 484, 725, 407, 1, 0, 0, 724, 407, true},
        {640, 480, 300, 400, 1, 0, 87, 300, 225, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        PictureFit fit = fitScreen(c.screenWidth, c.screenHeight, c.width, c.height);
        // Unlike fitWindow, which enlarges the screen to fill the window, fitScreen has to hand
        // the given size back.
        EXPECT_EQ(fit.screenWidth, c.screenWidth);
        EXPECT_EQ(fit.screenHeight, c.screenHeight);
        EXPECT_EQ(fit.zoom, c.zoom);
        EXPECT_EQ(fit.left, c.left);
        EXPECT_EQ(fit.top, c.top);
        EXPECT_EQ(fit.shownWidth, c.shownWidth);
        EXPECT_EQ(fit.shownHeight, c.shownHeight);
        EXPECT_EQ(fit.scaledDown, c.scaledDown);
    }
}

TEST(PictureFit, DesignWindowLowersAZoomThatDoesNotFitTheDisplay)
{
    // Here the screen stays at 640x480 and the window is sized to it: 1080 / 480 allows a zoom of
    // 2, so the shown width is 1280 and not the whole 1920.
    PictureFit fit = fitDesignWindow(1920, 1080, 4);
    EXPECT_EQ(fit.zoom, 2);
    EXPECT_EQ(fit.shownWidth, 1280);
    EXPECT_EQ(fit.screenWidth, 640);
    EXPECT_EQ(fit.note, "--zoom 4 does not fit 1920x1080; using --zoom 2");
    // A zoom that fits is kept even though 2 would fit too; only with none given is the largest
    // one chosen.
    EXPECT_EQ(fitDesignWindow(1920, 1080, 1).zoom, 1);
    EXPECT_TRUE(fitDesignWindow(1920, 1080, 1).note.empty());
    EXPECT_EQ(fitDesignWindow(1920, 1080, {}).zoom, 2);
}

TEST(PictureFit, PointsMapBothWaysInsideTheShownPicture)
{
    // One fit with an odd pixel left over at zoom 2, one scaled down and one at zoom 1, so that
    // both ways of mapping are tried.
    for (const PictureFit& fit : {fitWindow(1921, 1081, {}), fitWindow(300, 200, {}), fitWindow(800, 600, 1)}) {
        for (int x : {0, 1, 5, 100, fit.screenWidth - 1})
            for (int y : {0, 3, 200, fit.screenHeight - 1}) {
                // The mapping functions overwrite their arguments, so copies are passed and x and
                // y stay for the comparison.
                int wx = x, wy = y;
                screenToWindow(fit, wx, wy);
                EXPECT_GE(wx, fit.left);
                EXPECT_LT(wx, fit.left + fit.shownWidth);
                int sx = wx, sy = wy;
                windowToScreen(fit, sx, sy);
                if (!fit.scaledDown) { // a scaled-down pixel stands for several screen pixels
                    EXPECT_EQ(sx, x);
                    EXPECT_EQ(sy, y);
                }
            }
        // Points outside the picture go to the nearest edge, each axis by itself, so the result is
        // a valid pixel.
        int outsideX = -50, outsideY = 100000;
        windowToScreen(fit, outsideX, outsideY);
        EXPECT_EQ(outsideX, 0);
        EXPECT_EQ(outsideY, fit.screenHeight - 1);
    }
}

namespace {

// The mean of the screen pixels each picture pixel covers, in floating point.
std::uint32_t referencePixel(const Surface& screen, int width, int height, int x, int y)
{
    // The span of screen pixels under one picture pixel, as fractions. Going from 64 to 30
    // columns, pixel 1 covers 2.133 to 4.267.
    double sx0 = double(x) * screen.width / width, sx1 = double(x + 1) * screen.width / width;
    double sy0 = double(y) * screen.height / height, sy1 = double(y + 1) * screen.height / height;
    double sum[3] = {0, 0, 0}, area = 0;
    // Starting at the rounded-down edge and ending below the upper one takes in partly covered
    // pixels at both ends: columns 2, 3 and 4 in that example.
    for (int j = int(sy0); j < sy1; ++j)
        for (int i = int(sx0); i < sx1; ++i) {
            // The weight is the overlap of the two areas; across, columns 2, 3 and 4 count 0.867,
            // 1 and 0.267.
            double w = (std::min(sx1, i + 1.0) - std::max(sx0, double(i))) *
                       (std::min(sy1, j + 1.0) - std::max(sy0, double(j)));
            std::uint32_t p = screen.colour[std::size_t(j * screen.width + i)];
            // No mask is needed on the top channel as long as the bits above 24 are zero, which
            // the test that fills the screen sees to.
            sum[0] += w * double(p >> 16);
            sum[1] += w * double(p >> 8 & 0xFF);
            sum[2] += w * double(p & 0xFF);
            area += w;
        }
    // Adding 0.5 before the cast rounds to the nearest value instead of down.
    auto channel = [&](double v) { return std::uint32_t(v / area + 0.5); };
    return channel(sum[0]) << 16 | channel(sum[1]) << 8 | channel(sum[2]);
}

// Takes the largest difference of the three channels, not their sum, so a tolerance of 1 holds for
// each. The casts to int come before the subtraction, which would wrap around in unsigned numbers.
int channelDistance(std::uint32_t a, std::uint32_t b)
{
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
    return most;
}

} // namespace

TEST(ScaleDown, EveryPixelIsTheAreaMeanOfWhatItCovers)
{
    // The fixed seed gives the same picture on each run, so a failure can be repeated.
    std::mt19937 random(12);
    Surface screen = Surface::makeColour(64, 48);
    for (auto& pixel : screen.colour)
        pixel = random() & 0xFFFFFF;
    // An uneven reduction, no reduction at all, everything averaged into one pixel, and a size
    // where nearly every pixel straddles two.
    for (auto [width, height] : {std::pair{30, 20}, std::pair{64, 48}, std::pair{1, 1}, std::pair{63, 47}}) {
        ScaledDownPicture scaled(64, 48, width, height);
        RECT whole{0, 0, 64, 48};
        auto rects = scaled.update(screen, std::span(&whole, 1));
        ASSERT_EQ(rects.size(), 1u);
        // Right and bottom are exclusive, so a full update ends exactly at the picture's size.
        EXPECT_EQ(rects[0].right, width);
        EXPECT_EQ(rects[0].bottom, height);
        // One step per channel is allowed for rounding that differs from the floating-point
        // reference.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_LE(channelDistance(scaled.picture().colour[std::size_t(y * width + x)],
                                          referencePixel(screen, width, height, x, y)),
                          1)
                    << width << "x" << height << " at " << x << "," << y;
    }
}

TEST(ScaleDown, AChangedRectangleRecomputesWhatItCoversAndNoMore)
{
    Surface screen = Surface::makeColour(640, 480);
    ScaledDownPicture scaled(640, 480, 266, 200);
    RECT whole{0, 0, 640, 480};
    // The first update takes in the black screen, so whatever is lit later comes from the second
    // one.
    scaled.update(screen, std::span(&whole, 1));
    for (int y = 100; y < 110; ++y)
        for (int x = 300; x < 310; ++x)
            screen.colour[std::size_t(y * 640 + x)] = 0xFFFFFF;
    RECT changed{300, 100, 310, 110};
    auto rects = scaled.update(screen, std::span(&changed, 1));
    ASSERT_EQ(rects.size(), 1u);
    const RECT& out = rects[0];
    // The block's columns 300 to 310 land on 124.7 to 128.8, that is picture columns 124 to 128.
    // The limit of 6 leaves room for one column more than those five.
    EXPECT_LE(out.left, 300 * 266 / 640);
    EXPECT_GE(out.right, 310 * 266 / 640);
    EXPECT_LE(out.right - out.left, 6);
    int lit = 0;
    for (std::uint32_t pixel : scaled.picture().colour)
        lit += pixel != 0;
    EXPECT_GT(lit, 9);
    // Lit pixels cannot outnumber those of the reported rectangle, or something changed that was
    // not reported.
    EXPECT_LE(lit, (out.right - out.left) * (out.bottom - out.top));
    // Lies wholly beyond the 640x480 screen, so nothing is left of it to recompute.
    RECT outside{700, 500, 800, 600};
    EXPECT_TRUE(scaled.update(screen, std::span(&outside, 1)).empty());
}

TEST(PointerMotion, HiddenCursorMovesByScreenPixelsAndIgnoresItsOwnWarps)
{
    // The calls below build on one another: while the cursor is hidden, each motion is measured
    // from the last window point, so their order matters.
    PointerMotion pointer(fitWindow(1920, 1080, 2));          // a 960 x 540 screen
    EXPECT_EQ(pointer.moved(101, 51), (ScreenPoint{50, 25})); // shown: where the pointer points
    pointer.setCursorHidden(true);
    EXPECT_EQ(pointer.moved(102, 51), (ScreenPoint{51, 25})); // hidden: a pixel is a pixel
    EXPECT_EQ(pointer.moved(102, 54), (ScreenPoint{51, 28}));
    // The target is the window point for the caller to move the pointer to. At zoom 2, 52 becomes
    // 2 * 52 + 1 = 105, inside the pixel rather than on its edge.
    ScreenPoint target = pointer.warpTo(ScreenPoint{52, 27});
    EXPECT_EQ(target, (ScreenPoint{105, 55}));
    EXPECT_EQ(pointer.moved(105, 55), (ScreenPoint{52, 27})) << "the warp's own motion moves nothing";
    EXPECT_EQ(pointer.moved(104, 55), (ScreenPoint{51, 27}));
    EXPECT_EQ(pointer.moved(-5000, 55), (ScreenPoint{0, 27})) << "clamped to the screen";
    // Once shown again, the pointer's place counts and the summed moves are forgotten: 400 / 2 =
    // 200.
    pointer.setCursorHidden(false);
    EXPECT_EQ(pointer.moved(400, 300), (ScreenPoint{200, 150}));
}

// A window manager places the window after it opened: the pointer that stayed where it was
// reports another window point, which is no move.
TEST(PointerMotion, AWindowPlacedUnderAStillPointerMovesNothing)
{
    // At zoom 1 window and screen points are the same, so any shift seen comes from the window's
    // move alone.
    PointerMotion pointer(fitWindow(640, 480, 1));
    EXPECT_EQ(pointer.moved(320, 240), (ScreenPoint{320, 240}));
    pointer.setCursorHidden(true);
    // The window went 1 right and 20 down, so the still pointer now reports 320 - 1 and 240 - 20.
    // The remembered point has to shift with it, or the next motion would count as a move.
    pointer.windowMoved(1, 20);
    EXPECT_EQ(pointer.moved(319, 220), (ScreenPoint{320, 240}));
    EXPECT_EQ(pointer.moved(323, 220), (ScreenPoint{324, 240})) << "a real move after it counts";
}
