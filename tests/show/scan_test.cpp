/*
 * Steps the show through its scan and highlight phases one timer tick at a time and compares the
 * left panel with a picture of it taken right after loading. The tests read and set the global
 * show state directly, so each starts from a fresh run that is loaded before the part order is
 * fixed. After a tick, its record tells which phase and step that tick ran, while the show state
 * already holds what the next tick will run, and many checks use the difference. Where canvas and
 * screen are compared, the point is that a drawn change was also presented.
 */
#include "show_run.h"

#include "assets/catalogue.h"
#include "compose/layout.h"
#include "platform/gdi.h"
#include "show/show_state.h"

#include <gtest/gtest.h>

#include <memory>

namespace showtest {
namespace {

// The left panel may differ from the still figure only by red on the figure's white pixels
// inside the figure's region; the number of red pixels.
int redOnlyOnTheFigure(const Snapshot& now, const Snapshot& figure)
{
    int reds = 0;
    for (int y = now.box.top; y < now.box.bottom; ++y)
        for (int x = now.box.left; x < now.box.right; ++x) {
            // Each picture is indexed through its own box by the same coordinates, so FIGURE has
            // to cover at least the box of NOW.
            if (now.at(x, y) == figure.at(x, y))
                continue;
            EXPECT_EQ(now.at(x, y), red) << x << "," << y;
            EXPECT_EQ(figure.at(x, y), white) << x << "," << y;
            EXPECT_TRUE(PtInRegion(SchematicRegion, x, y)) << x << "," << y;
            // One bad pixel ends the comparison, so a wrong picture gives one report and not
            // thousands. A failure recorded earlier in the same test also ends it, at the first
            // changed pixel.
            if (::testing::Test::HasFailure())
                return reds;
            ++reds;
        }
    return reds;
}

class ScanTest : public ::testing::Test {
protected:
    // The show loaded, with PARTID first in the order; the still figure kept.
    void start(std::int16_t partId, int width = 640, int height = 480)
    {
        // Meant to be called once per test: a second run would be built before the destructor of
        // the first resets the global windowing and host.
        run = std::make_unique<ShowRun>(RunOptions{.width = width, .height = height});
        run->load();
        // Has to happen before the first ChoosePart tick, which takes its part from the front of
        // the order.
        show.shuffledOrder[0] = partId;
        figure = run->canvas(leftPanelBox());
        ASSERT_EQ(run->screen(leftPanelBox()), figure);
    }

    std::unique_ptr<ShowRun> run;
    Snapshot figure;
};

struct ConvergeCase {
    const char* name;
    std::int16_t partId;
    POINT target;
    POINT first; // where the first converging tick draws the lines
    int stepX;   // pixels a tick, 0 when the step varies
    int stepY;
    int width = 640;
    int height = 480;
};
// GoogleTest finds this overload by its name and prints the case name in a failure instead of the
// raw bytes.
void PrintTo(const ConvergeCase& c, std::ostream* out) { *out << c.name; }

class Converge : public ScanTest, public ::testing::WithParamInterface<ConvergeCase> { };

TEST_P(Converge, LinesMoveTogetherOnlyOverTheFigureAndMeetOnTheTarget)
{
    const ConvergeCase& c = GetParam();
    start(c.partId, c.width, c.height);
    EXPECT_EQ(run->tick().record.phase, ChoosePart);
    // The target is set by the tick that chooses the part, before the scan has run at all.
    EXPECT_EQ(layoutAnchors.scanTarget.x, c.target.x);
    EXPECT_EQ(layoutAnchors.scanTarget.y, c.target.y);

    TickSeen aim = run->tick();
    EXPECT_EQ(aim.record.phase, Scan);
    EXPECT_EQ(aim.record.scanStep, ScanAim);
    EXPECT_EQ(run->canvas(leftPanelBox()), figure) << "aiming draws nothing";

    POINT previous{layoutAnchors.schematicOrigin.x, layoutAnchors.schematicOrigin.y};
    int converging = 0;
    // The bound turns a scan that does not end into a failed phase check below instead of a hang.
    while (show.ShowPhase == Scan && converging < 400) {
        TickSeen seen = run->tick();
        ++converging;
        EXPECT_EQ(seen.record.scanStep, ScanConverge);
        if (converging == 1) {
            EXPECT_EQ(show.scanLineX, c.first.x);
            EXPECT_EQ(show.scanLineY, c.first.y);
        }
        EXPECT_LE(show.scanLineX, c.target.x);
        EXPECT_LE(show.scanLineY, c.target.y);
        // A line stops on its target, so its last step may be shorter and is not checked. PREVIOUS
        // starts at the figure's origin, which makes the first converging tick count as a full
        // step.
        if (c.stepX && show.scanLineX < c.target.x) {
            EXPECT_EQ(show.scanLineX - previous.x, c.stepX);
        }
        if (c.stepY && show.scanLineY < c.target.y) {
            EXPECT_EQ(show.scanLineY - previous.y, c.stepY);
        }
        previous = {show.scanLineX, show.scanLineY};

        Snapshot panel = run->canvas(leftPanelBox());
        int reds = redOnlyOnTheFigure(panel, figure);
        // The tick that brings the lines together also switches to Highlight, so after it the
        // panel must equal the still figure again.
        if (show.ShowPhase == Scan)
            EXPECT_GT(reds, 0) << "tick " << converging;
        else
            EXPECT_EQ(reds, 0) << "the lines vanish when they meet";
        EXPECT_EQ(run->screen(leftPanelBox()), panel) << "tick " << converging;
        ASSERT_FALSE(HasFailure()) << "tick " << converging;
    }
    EXPECT_EQ(show.ShowPhase, Highlight);
    EXPECT_EQ(show.scanLineX, c.target.x);
    EXPECT_EQ(show.scanLineY, c.target.y);
    // The step is left at its first value, so the next part's scan begins by aiming.
    EXPECT_EQ(show.scanStep, ScanAim);
}

// The first positions and steps put the figure's origin at (56, 110) on a 640 x 480 screen.
// ArmFlex lies 10 across and 140 down from it, so ten ticks of 1 and 14 pixels get there. Hand
// lies 91 across and 195 down: x moves 1 a tick and y has no constant step. The 1024 x 768 case is
// Head moved by (1024 - 640) / 2 = 192 and (768 - 480) / 2 = 144.
INSTANTIATE_TEST_SUITE_P(Scan, Converge,
                         ::testing::Values(ConvergeCase{"Head", 0, {107, 150}, {57, 111}, 0, 1},
                                           ConvergeCase{"ArmFlex", 3, {66, 250}, {57, 124}, 1, 14},
                                           ConvergeCase{"Hand", 7, {147, 305}, {57, 112}, 1, 0},
                                           ConvergeCase{"HeadOn1024x768", 0, {299, 294}, {249, 255}, 0, 1, 1024, 768}),
                         [](const auto& info) { return std::string(info.param.name); });

// One start tick, twelve red phases and eleven white ones of three ticks each; the piece is
// left red, and nothing outside its white pixels changes.
TEST_F(ScanTest, HighlightTakesSeventyTicksAndLeavesThePieceRed)
{
    start(0);
    run->tickUntil([] { return show.ShowPhase == Highlight; });
    RECT figureBox;
    GetRgnBox(SchematicRegion, &figureBox);
    std::vector<bool> redShown;
    while (show.ShowPhase == Highlight && redShown.size() < 100) {
        TickSeen seen = run->tick();
        EXPECT_EQ(seen.record.phase, Highlight);
        // The start tick marks the whole figure as changed; from the second tick on only the box
        // of the piece is dirty.
        EXPECT_TRUE(sameBox(seen.dirty, redShown.empty() ? figureBox : pieceBox(0))) << "tick " << redShown.size();
        Snapshot panel = run->canvas(leftPanelBox());
        int reds = redOnlyOnTheFigure(panel, figure);
        redShown.push_back(reds > 0);
        EXPECT_EQ(run->screen(leftPanelBox()), panel);
        ASSERT_FALSE(HasFailure()) << "tick " << redShown.size();
    }
    // The single false is the start tick. Phases 0 to 22 follow, the even ones red, which gives 1
    // + 23 * 3 = 70 entries ending in red.
    std::vector<bool> expected{false};
    for (int phase = 0; phase < 23; ++phase)
        expected.insert(expected.end(), 3, phase % 2 == 0);
    EXPECT_EQ(redShown, expected);
    EXPECT_EQ(show.ShowPhase, Readout);
    EXPECT_EQ(show.readoutStep, StartReadout);

    RECT head = pieceBox(0);
    Snapshot piece = run->canvas(head);
    int whites = 0;
    for (int y = head.top; y < head.bottom; ++y)
        for (int x = head.left; x < head.right; ++x)
            whites += figure.at(x, y) == white;
    // Only a share can be asked for, since the box also holds white pixels of overlapping pieces:
    // of 400 white ones, more than 300 must have turned red.
    EXPECT_GT(countColour(piece, red), whites * 3 / 4) << "the head is red but where the necks overlap it";
}

// The chip is not part of the figure: its red phase shows it red inside the head, its white
// phase shows it white, and the close of the part takes it away again.
TEST_F(ScanTest, ChipShowsOnlyWhileItIsHighlighted)
{
    start(1);
    RECT chip = pieceBox(1);
    Snapshot chipBefore = run->canvas(chip);
    // This stops when the red step is the next to run, so one more tick is needed to draw it. The
    // white phase below is reached the same way.
    run->tickUntil([] { return show.ShowPhase == Highlight && show.highlightStep == HighlightRed; });
    run->tick();
    EXPECT_GT(countColour(run->canvas(chip), red), 0);
    run->tickUntil([] { return show.highlightStep == HighlightWhite; });
    run->tick();
    Snapshot whiteChip = run->canvas(chip);
    EXPECT_EQ(countColour(whiteChip, red), 0);
    EXPECT_GT(countColour(whiteChip, white), countColour(chipBefore, white)) << "the chip's own pixels show white";
    run->tickUntil([] { return show.ShowPhase == ChoosePart; }, 3000);
    EXPECT_EQ(run->canvas(leftPanelBox()), figure) << "closing the part restores the still figure";
}

// Down the whole figure 3 pixels a tick, then across it 2 pixels a tick: 168 ticks, then the
// information texts, held and cleared, and the next choice.
TEST_F(ScanTest, GeneralSweepTakes168TicksAndEndsInTheInformationTexts)
{
    start(0);
    // The sweep is entered by hand straight after loading, with no ChoosePart tick before it.
    show.ShowPhase = Scan;
    show.scanStep = ScanSweepStart;
    show.lastPartId = -1;
    const Snapshot rightBefore = run->canvas(rightPanelBox());
    int scanTicks = 0;
    int previousY = layoutAnchors.schematicOrigin.y;
    while (show.ShowPhase == Scan && scanTicks < 400) {
        TickSeen seen = run->tick();
        ++scanTicks;
        EXPECT_EQ(seen.record.phase, Scan);
        // The tick that ends the downward sweep is left out: show.scanStep has already moved on,
        // and the line need not have gone a full 3 pixels.
        if (seen.record.scanStep == ScanSweepDown && show.scanStep == ScanSweepDown) {
            EXPECT_EQ(show.scanLineY - previousY, 3);
            previousY = show.scanLineY;
        }
        redOnlyOnTheFigure(run->canvas(leftPanelBox()), figure);
        ASSERT_FALSE(HasFailure()) << "tick " << scanTicks;
    }
    EXPECT_EQ(scanTicks, 168);
    EXPECT_EQ(run->canvas(leftPanelBox()), figure);
    EXPECT_EQ(show.ShowPhase, Readout);
    EXPECT_EQ(show.readoutStep, StartInfoTexts);

    run->tickUntil([] { return show.readoutStep == HoldAndClear; });
    EXPECT_TRUE(show.lastTextId == 130 || show.lastTextId == 133) << show.lastTextId;
    EXPECT_GT(countColour(run->screen(rightPanelBox()), green), 500);
    int held = 0;
    // The previous tick only set HoldAndClear, so the first tick counted here is the first one
    // that runs it.
    while (show.ShowPhase == Readout && held < 100) {
        run->tick();
        ++held;
    }
    EXPECT_EQ(held, 21);
    EXPECT_EQ(show.ShowPhase, ChoosePart);
    EXPECT_EQ(run->screen(rightPanelBox()), rightBefore) << "the texts are cleared";
    EXPECT_EQ(run->canvas(leftPanelBox()), figure) << "no digits on this route";
}

} // namespace
} // namespace showtest
