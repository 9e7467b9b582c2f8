/*
 * Checks the warning screens and the room that texts have on the screen. The screen tests force
 * the show into its Warning phase, tick until a chosen point and then count colours in rectangles
 * of the screen. The text tests draw nothing: they measure each line with the window's device
 * context and compare its width with the space from where typing begins to the right edge.
 */
#include "show_run.h"

#include "assets/catalogue.h"
#include "compose/layout.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "program/program.h"
#include "shell/saver_shell.h"
#include "show/show_state.h"
#include "text/teletype.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace showtest {
namespace {

// Five warning screens on a screen larger than the design: the groups in turn, and after
// each one the picture exactly as it was inside the design and black around it.
TEST(WarningScreen, GroupsComeInTurnAndThePictureIsRestoredExactly)
{
    ShowRun run(RunOptions{.width = 800, .height = 600});
    run.load();
    const RECT screenBox{0, 0, 800, 600};
    const Snapshot before = run.screen(designBox());
    const int blackOutside = countColour(run.screen(screenBox), black) - countColour(before, black);
    // Shows that everything outside the design is black before any warning: 480000 - 307200 =
    // 172800 pixels.
    ASSERT_EQ(blackOutside, 800 * 600 - 640 * 480);

    // The global group moves on by three with each warning and wraps from 9 to 0, so the fifth
    // pass shows the wrap. The order holds only from a fresh run.
    for (std::int16_t group : {0, 3, 6, 9, 0}) {
        show.ShowPhase = Warning;
        std::vector<TickSeen> ticks = run.tickUntil([] { return show.ShowPhase == ChoosePart; });
        EXPECT_EQ(warningGroup, group);
        EXPECT_EQ(ticks.front().record.warningStep, BlankScreen);
        EXPECT_EQ(ticks.back().record.warningStep, HoldAndRestore);
        EXPECT_EQ(run.screen(designBox()), before) << "group " << group;
        EXPECT_EQ(countColour(run.screen(screenBox), black) - countColour(before, black), blackOutside);
    }
}

// The logo at the top centre, the messages typed in red below it, one line step apart.
TEST(WarningScreen, LogoAndRedMessagesOnABlackScreen)
{
    ShowRun run;
    run.load();
    show.ShowPhase = Warning;
    // Stops when the second message is the next to be typed, so only the logo and the first
    // message are on the screen.
    run.tickUntil([] { return show.warningStep == TypeSecondMessage; });
    const DecorationTile& logo = DecorationTable[slotLogo];
    const int logoLeft = 320 - logo.width / 2;
    const RECT logoBox{std::int16_t(logoLeft), 10, std::int16_t(logoLeft + logo.width), std::int16_t(10 + logo.height)};
    EXPECT_LT(countColour(run.screen(logoBox), black), logo.width * logo.height) << "the logo is drawn";
    const std::int16_t firstLine = std::int16_t(10 + logo.height + 10);
    // The cursor has moved down by exactly one 19 pixel line, so a first message that wrapped
    // would fail here.
    EXPECT_EQ(show.warningCursor.y, firstLine + 19) << "one-line first message";
    EXPECT_GT(countColour(run.screen({10, firstLine, 640, std::int16_t(firstLine + 19)}), red), 50);
    // The logo and the text line do not overlap, with 10 pixels between them, so their areas can
    // simply be subtracted. The line's box runs from x 10 to 640, hence 630 * 19 = 11970. If the
    // black left after taking out both boxes equals this area, no other pixel is coloured.
    const int outside = 640 * 480 - logo.width * logo.height - 630 * 19;
    EXPECT_EQ(countColour(run.screen({0, 0, 640, 480}), black) - countColour(run.screen(logoBox), black) -
                  countColour(run.screen({10, firstLine, 640, std::int16_t(firstLine + 19)}), black),
              outside)
        << "black everywhere else";
}

// Every line of every text, with the cursor block behind it, in the font it is typed in.
class TextsFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        run = std::make_unique<ShowRun>();
        run->load();
        screen = GetDC(saverShell.window);
    }
    // Runs before the fixture's members are destroyed, so the window still exists when its context
    // is released.
    void TearDown() override { ReleaseDC(saverShell.window, screen); }

    // The widest line of text ID, with the block, in the screen's font or one of HEIGHT.
    int widestLine(UINT id, std::int16_t height)
    {
        // The zeroed buffer makes an id without a text measure as one empty line, which is just
        // the block's width.
        char text[256] = {};
        LoadString(appInstance, id, text, sizeof text);
        HFONT font = height ? makeFont(height) : HFONT();
        HFONT previous = font ? SelectObject(screen, font) : HFONT();
        const int block = LOWORD(GetTextExtent(screen, "X", 1));
        int widest = 0;
        std::string line;
        // The terminating zero is handled like a line break before the loop ends, so the last line
        // is measured too.
        for (const char* at = text;; ++at) {
            if (*at == '\n' || *at == '\0') {
                widest = std::max(widest, int(LOWORD(GetTextExtent(screen, line.c_str(), int(line.size())))) + block);
                line.clear();
                if (!*at)
                    break;
            } else {
                line += *at;
            }
        }
        // The old font goes back first, because a font must not be deleted while it is selected
        // into a context.
        if (font) {
            SelectObject(screen, previous);
            DeleteObject(font);
        }
        return widest;
    }

    std::unique_ptr<ShowRun> run;
    HDC screen;
};

TEST_F(TextsFit, NoTypedLineRunsPastTheRightPanel)
{
    // The panel's width less the distance of the text's start from its left edge.
    const int room = rightPanelWidth - (layoutAnchors.upperTextOrigin.x - layoutAnchors.rightPanel.x);
    for (std::int16_t index = 0; index < PartTable.count; ++index) {
        const PartRecord& part = PartTable.parts[index];
        // General texts come first in a part's id range and detail texts follow directly. With
        // base 20, two general and three detail texts, ids 20 and 21 are measured at height 17 and
        // 22 to 24 at height 15.
        for (int id = part.textBase; id < part.textBase + part.generalTextCount; ++id)
            EXPECT_LE(widestLine(UINT(id), 17), room) << "general text " << id;
        for (int id = part.textBase + part.generalTextCount;
             id < part.textBase + part.generalTextCount + part.detailTextCount; ++id)
            EXPECT_LE(widestLine(UINT(id), 15), room) << "detail text " << id;
    }
    for (int id = generalTextBase; id < generalTextBase + 6; ++id)
        EXPECT_LE(widestLine(UINT(id), 17), room) << "information text " << id;
}

TEST_F(TextsFit, NoWarningLinePastTheScreensRightEdge)
{
    // Twelve ids cover the four groups of three. Height 0 keeps the font already in the context,
    // and typing starts at x 10, which leaves 630 pixels for a line and its block.
    for (UINT id = 0; id < 12; ++id)
        EXPECT_LE(10 + widestLine(id, 0), 640) << "warning " << id;
}

} // namespace
} // namespace showtest
