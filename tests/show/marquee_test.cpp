// The failure line: a resource that will not load turns the show into one line that moves
// left a pixel per tick across a black screen and comes in again from the right.
#include "show_run.h"

#include "assets/loader.h"
#include "host/host.h"

namespace showtest {
namespace {

// The leftmost and rightmost columns with a lit pixel in the line's band, or -1, -1.
std::pair<int, int> litColumns(const ShowRun& run, int height)
{
    Snapshot band = run.screen({0, 10, 640, static_cast<std::int16_t>(10 + height)});
    int first = -1, last = -1;
    for (int x = 0; x < 640; ++x)
        for (int y = 10; y < 10 + height; ++y)
            if (band.at(x, y) != black) {
                first = first < 0 ? x : first;
                last = x;
            }
    return {first, last};
}

TEST(Marquee, ScrollsAPixelATickAndComesBackFromTheRight)
{
    ShowRun run;
    platform::hideResource("skull01");
    for (int tick = 0; tick < 54; ++tick)
        run.tick();
    ASSERT_EQ(loader.loading, 0);
    ASSERT_EQ(loader.resourcesFailed, 1);
    EXPECT_EQ(platform::liveDrawingObjects(), 0) << "every show object is freed";
    EXPECT_EQ(failureMarquee.marqueeX, 640);
    const int width = failureMarquee.marqueeExtent.cx;
    const int height = failureMarquee.marqueeExtent.cy;
    ASSERT_GT(width, 100);

    // Drawn at 640 first, then one pixel further left each tick, down to -width: each picture
    // is the one before moved a pixel left.
    const RECT bandBox = {0, 10, 640, static_cast<std::int16_t>(10 + height)};
    Snapshot before = run.screen(bandBox);
    int drawnAt = 640;
    for (int tick = 0; tick < 640 + width + 1; ++tick) {
        TickSeen seen = run.tick();
        ASSERT_STREQ(seen.record.state, "failed");
        Snapshot now = run.screen(bandBox);
        auto [first, last] = litColumns(run, height);
        if (drawnAt + width <= 0 || drawnAt >= 640) {
            ASSERT_EQ(first, -1) << "nothing shows while the line is off the screen, drawn at " << drawnAt;
        } else {
            ASSERT_LT(last, drawnAt + width) << "the trail of the previous tick is erased, drawn at " << drawnAt;
            if (drawnAt >= 0) {
                ASSERT_LE(first, drawnAt + 3) << drawnAt;
            }
            for (int y = 10; y < 10 + height; ++y)
                for (int x = 0; x < 639; ++x)
                    ASSERT_EQ(now.at(x, y), before.at(x + 1, y))
                        << "drawn at " << drawnAt << ", pixel " << x << ", " << y;
        }
        before = now;
        drawnAt -= 1;
    }
    EXPECT_EQ(failureMarquee.marqueeX, 640) << "after the tick that drew it at -width it comes back at the right edge";
    run.tick();
    EXPECT_EQ(failureMarquee.marqueeX, 639);
    EXPECT_EQ(litColumns(run, height).first, -1);
}

} // namespace
} // namespace showtest
