/*
 * Runs a chosen part through the readout and the views and compares what stands on the screen, by
 * pixel or by count of green, with values worked out here. The fixture loads a show, puts the part
 * first in the order and keeps pictures of both panels. The tests then tick and read the global
 * show state around the ticks, since a tick moves that state on. The views test follows a part to
 * its close, where both panels must look as they did at the start.
 */
#include "show_run.h"

#include "assets/catalogue.h"
#include "compose/layout.h"
#include "core/handle_table.h"
#include "gdi/dc.h"
#include "platform/gdi.h"
#include "show/show_state.h"
#include "sound/sound_effects.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace showtest {
namespace {

// start() has to come before any use of run, which is empty until then.
class PartRun : public ::testing::Test {
protected:
    void start(std::int16_t partId, RunOptions options = {})
    {
        run = std::make_unique<ShowRun>(options);
        run->load();
        // The slot is overwritten, not swapped, so partId can turn up again later in the order;
        // only the first part is sure to be this one.
        show.shuffledOrder[0] = partId;
        figure = run->canvas(leftPanelBox());
        rightPanel = run->canvas(rightPanelBox());
    }

    std::unique_ptr<ShowRun> run;
    Snapshot figure;
    Snapshot rightPanel;
};

TEST_F(PartRun, DigitColumnIsRevealedOneTwelvePixelBandATick)
{
    start(0);
    run->tickUntil([] { return show.ShowPhase == Readout && show.readoutStep == RevealDigits; });
    const RECT column = digitColumnBox();
    for (int row = 0; row < 24; ++row) {
        TickSeen seen = run->tick();
        EXPECT_EQ(seen.record.readoutStep, RevealDigits);
        // Row 0 covers top to top + 12 and row 23 covers top + 276 to top + 288, so 24 bands fill
        // the column exactly.
        RECT band{column.left, std::int16_t(column.top + 12 * row), column.right,
                  std::int16_t(column.top + 12 * row + 12)};
        EXPECT_TRUE(sameBox(seen.dirty, band)) << "row " << row;
        RECT revealed{column.left, column.top, column.right, band.bottom};
        RECT below{column.left, band.bottom, column.right, std::int16_t(column.top + 288)};
        EXPECT_GT(countColour(run->screen(band), green), 0) << "row " << row;
        // After row 23 the box below is empty, from top + 288 to top + 288, and there is nothing
        // to count.
        if (row < 23) {
            EXPECT_EQ(countColour(run->screen(below), green), 0) << "row " << row;
        }
        // Equal counts mean that no green stands in the left panel outside the bands revealed so
        // far.
        EXPECT_EQ(countColour(run->screen(leftPanelBox()), green), countColour(run->screen(revealed), green));
    }
    EXPECT_EQ(show.ShowPhase, Views);
    EXPECT_EQ(show.viewStep, StartViews);
    EXPECT_EQ(show.readoutStep, TypeDetailText);
}

// The reference points into the bitmap's own object, so the bitmap has to stay alive while it is
// used.
const platform::Surface& surfaceOf(HBITMAP bitmap)
{
    return platform::handles().get<platform::gdi::BitmapObject>(bitmap.value(), platform::ObjectKind::Bitmap)->surface;
}

// Where the frame must stand in the view window: leg flex by the largest height and its
// offsets, the still parts each by its own size, the arm flex by the largest size.
POINT expectedPlace(const PartRecord& part, std::int16_t index)
{
    const RECT window = viewWindowBox();
    int cx = window.left + 140;
    int cy = window.top + 84;
    const FrameBitmap& frame = part.frames[index];
    // Tested first, so the leg flex keeps its own rule whatever centreEachFrame says.
    if (part.partId == legflxPartId)
        return {std::int16_t(cx - frame.width / 2), std::int16_t(cy - part.maxHeight / 2 + legflxOffsets[index])};
    // The halves round down: a frame 101 wide starts 50 left of the centre, at window.left + 90.
    if (part.centreEachFrame)
        return {std::int16_t(cx - frame.width / 2), std::int16_t(cy - frame.height / 2)};
    return {std::int16_t(cx - part.maxWidth / 2), std::int16_t(cy - part.maxHeight / 2)};
}

// The view window holds the frame at PLACE, and black around it.
void expectFrameAt(const ShowRun& run, const FrameBitmap& frame, POINT place)
{
    const platform::Surface& image = surfaceOf(frame.image);
    Snapshot window = run.canvas(viewWindowBox());
    // One total for the whole window, so a misplaced frame gives one failure and not one for each
    // pixel.
    int mismatches = 0;
    for (int y = window.box.top; y < window.box.bottom; ++y)
        for (int x = window.box.left; x < window.box.right; ++x) {
            int fx = x - place.x, fy = y - place.y;
            bool inside = fx >= 0 && fy >= 0 && fx < frame.width && fy < frame.height;
            std::uint32_t want = inside ? image.colourAt(fx, fy) & 0xFFFFFF : black;
            mismatches += window.at(x, y) != want;
        }
    EXPECT_EQ(mismatches, 0) << "frame at " << place.x << "," << place.y;
}

// The frame at a turning point is not repeated, so each later pass adds count - 1 entries:
// pingPong(4) gives 0 1 2 3, 2 1 0, 1 2 3, 2 1 0, which is 13 frames.
std::vector<int> pingPong(int count)
{
    std::vector<int> order;
    for (int i = 0; i < count; ++i)
        order.push_back(i);
    for (int pass = 1; pass < 4; ++pass)
        if (pass % 2)
            for (int i = count - 2; i >= 0; --i)
                order.push_back(i);
        else
            for (int i = 1; i < count; ++i)
                order.push_back(i);
    return order;
}

struct ViewsCase {
    const char* name;
    std::int16_t partId;
    std::vector<int> frames;
    // True expects sound 0 and a pause of 8 with each frame, false expects no sound (-1) and no
    // pause. It is independent of the frame order: the chip goes back and forth and still has
    // pauses.
    bool stills;
};
void PrintTo(const ViewsCase& c, std::ostream* out) { *out << c.name; }

class ViewPasses : public PartRun, public ::testing::WithParamInterface<ViewsCase> { };

TEST_P(ViewPasses, DrawsTheFramesOfFourPassesInPlaceAndClosesThePart)
{
    const ViewsCase& c = GetParam();
    start(c.partId);
    std::vector<int> drawn;
    bool closed = false;
    for (int ticks = 0; ticks < 20000 && !closed; ++ticks) {
        // Read before the tick, which may change the step and the index; with pause ticks left,
        // the tick would draw no frame.
        const bool playing = show.ShowPhase == Views && show.viewStep == PlayFrames && soundRequest.pauseTicks == 0;
        const std::int16_t index = show.frameIndex;
        TickSeen seen = run->tick();
        // The record holds the phase the tick started from and show the phase it ended in, so this
        // catches the one tick that leaves the views.
        closed = seen.record.phase == Views && show.ShowPhase == ChoosePart;
        if (!playing || !sameBox(seen.dirty, viewWindowBox()))
            continue;
        drawn.push_back(index);
        const PartRecord& part = PartTable.parts[show.currentPart];
        expectFrameAt(*run, part.frames[index], expectedPlace(part, index));
        EXPECT_EQ(run->screen(viewWindowBox()), run->canvas(viewWindowBox()));
        EXPECT_EQ(seen.record.sound, c.stills ? 0 : -1);
        EXPECT_EQ(seen.pause, c.stills ? 8 : 0);
        ASSERT_FALSE(HasFailure()) << "frame " << drawn.size();
    }
    // Tells a part that closed from a loop that ran out of ticks.
    ASSERT_TRUE(closed);
    EXPECT_EQ(drawn, c.frames);
    EXPECT_EQ(run->screen(leftPanelBox()), figure) << "digits and red gone";
    EXPECT_EQ(run->screen(rightPanelBox()), rightPanel) << "texts and view gone";
}

INSTANTIATE_TEST_SUITE_P(Views, ViewPasses,
                         ::testing::Values(ViewsCase{"StillSkull", 0, {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2}, true},
                                           ViewsCase{"StillPelvis", 11, {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2}, true},
                                           ViewsCase{"Chip", 1, pingPong(4), true},
                                           ViewsCase{"ArmFlex", 3, pingPong(20), false},
                                           ViewsCase{"LegFlex", 9, pingPong(20), false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first general text is drawn freely; the second is another one of the same part.
TEST_F(PartRun, SecondGeneralTextDiffersFromTheFirst)
{
    for (std::uint16_t seed : {3, 11, 29}) {
        for (std::int16_t partId : {0, 6, 9}) {
            start(partId, RunOptions{.seed = seed, .teletype = 0});
            run->tickUntil([] { return show.readoutStep == TypeGeneralText; });
            const std::int16_t first = show.lastTextId;
            run->tickUntil([] { return show.readoutStep == SecondGeneralText; }, 20000);
            // The step is still TypeGeneralText after the first wait; going through
            // SecondGeneralText in between keeps the same text from being read twice.
            run->tickUntil([] { return show.readoutStep == TypeGeneralText; });
            const PartRecord& part = PartTable.parts[show.currentPart];
            EXPECT_NE(show.lastTextId, first) << "seed " << seed << " part " << partId;
            EXPECT_GE(show.lastTextId, part.textBase);
            EXPECT_LT(show.lastTextId, part.textBase + part.generalTextCount);
            // The assignment in start() would build the next ShowRun before destroying this one,
            // so it is dropped here to keep two from being alive at once.
            run.reset();
        }
    }
}

} // namespace
} // namespace showtest
