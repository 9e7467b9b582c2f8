/*
 * Sends input messages to a window that runs the saver's default procedure and counts the WM_CLOSE
 * messages this leaves in its queue. Counting also empties the queue, so a second count covers
 * just what came after the first. The mouse anchor and the closing flag live in the global
 * saverShell, which the fixture resets before a test and some tests set by hand.
 */
#include "saver_window_fixture.h"

#include <vector>

namespace {

// The moves are made in order, and closes is the number of WM_CLOSE messages expected after the
// last one.
struct MoveCase {
    const char* name;
    std::vector<POINT> moves; // the first one anchors
    int closes;
};
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class MovementTest : public SaverWindowTest, public ::testing::WithParamInterface<MoveCase> { };

// Distance is the horizontal plus the vertical offset from the anchor: (302, 201) against (300,
// 200) is 3 and stays, (302, 202) is 4 and ends. The anchor keeps its place, so four single-pixel
// steps in one direction end the saver too.
TEST_P(MovementTest, EndsOnlyBeyondThreePixelsFromTheAnchor)
{
    for (const POINT& move : GetParam().moves)
        moveTo(move.x, move.y);
    EXPECT_EQ(closesPosted(), GetParam().closes);
}

INSTANTIATE_TEST_SUITE_P(
    Saver, MovementTest,
    ::testing::Values(MoveCase{"FirstMoveOnlyAnchors", {{300, 200}}, 0},
                      MoveCase{"SumThreeStays", {{300, 200}, {302, 201}}, 0},
                      MoveCase{"SumFourEnds", {{300, 200}, {302, 202}}, 1},
                      MoveCase{"NegativeDirectionsCount", {{300, 200}, {298, 198}}, 1},
                      MoveCase{"OnePixelStepsAddUp", {{300, 200}, {301, 200}, {302, 200}, {303, 200}, {304, 200}}, 1},
                      MoveCase{"BackAndForthNeverAddsUp", {{300, 200}, {302, 200}, {300, 200}, {298, 201}}, 0},
                      MoveCase{"FarFirstMoveOnlyAnchors", {{10, 10}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The lost activation takes the cursor position as the anchor, so the later move to (103, 101)
// measures 3 + 1 = 4 and ends.
TEST_F(SaverWindowTest, LosingActivationBeforeAnyMoveOnlyAnchors)
{
    SetCursorPos(100, 100);
    SendMessage(window, WM_ACTIVATEAPP, 0, 0);
    EXPECT_EQ(closesPosted(), 0);
    EXPECT_EQ(saverShell.mouseAnchored, 1);
    EXPECT_EQ(saverShell.mouseAnchor.x, 100);
    moveTo(103, 101);
    EXPECT_EQ(closesPosted(), 1);
}

TEST_F(SaverWindowTest, LosingActivationAfterAMoveBeyondTheThresholdEnds)
{
    moveTo(100, 100);
    SetCursorPos(110, 100); // moved without a mouse message reaching the saver
    SendMessage(window, WM_ACTIVATE, 0, 0);
    EXPECT_EQ(closesPosted(), 1);
}

TEST_F(SaverWindowTest, GainingActivationChecksNothing)
{
    moveTo(100, 100);
    SetCursorPos(200, 200);
    // A wParam of 1 means activation. The cursor is far beyond the threshold, so a check made here
    // would post a close.
    SendMessage(window, WM_ACTIVATE, 1, 0);
    EXPECT_EQ(closesPosted(), 0);
}

TEST_F(SaverWindowTest, KeysAndButtonsEnd)
{
    for (UINT message :
         {UINT(WM_KEYDOWN), UINT(WM_SYSKEYDOWN), UINT(WM_LBUTTONDOWN), UINT(WM_RBUTTONDOWN), UINT(WM_MBUTTONDOWN)}) {
        // Lowers the closing flag the previous message raised, which would swallow this one.
        resetSaverShell();
        SendMessage(window, message, 0x41, 0);
        EXPECT_EQ(closesPosted(), 1) << message;
    }
}

TEST_F(SaverWindowTest, ClosingGuardSwallowsEverySecondExit)
{
    SendMessage(window, WM_KEYDOWN, 0x41, 0);
    // This count removes the first close, so the zero further down means that no second one was
    // posted.
    EXPECT_EQ(closesPosted(), 1);
    EXPECT_EQ(saverShell.closing, 1);
    EXPECT_EQ(SendMessage(window, WM_KEYDOWN, 0x42, 0), 0);
    EXPECT_EQ(SendMessage(window, WM_LBUTTONDOWN, 0, 0), 0);
    moveTo(100, 100);
    // Far from the anchor, this move would end the saver if the closing flag were not set.
    EXPECT_EQ(moveTo(200, 200), 0);
    EXPECT_EQ(closesPosted(), 0);
    // The close was posted and taken out of the queue, never dispatched, so the window still
    // exists.
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(SaverWindowTest, ButtonNudgesTheCursorUpAndRight)
{
    SetCursorPos(100, 100);
    SendMessage(window, WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(cursor().x, 101);
    EXPECT_EQ(cursor().y, 99);
}

// At (639, 479), the last pixel of a 640 x 480 screen, there is no room to the right, so the step
// goes left to 638.
TEST_F(SaverWindowTest, ButtonInTheBottomRightCornerNudgesUpAndLeft)
{
    SetCursorPos(639, 479);
    SendMessage(window, WM_RBUTTONDOWN, 0, 0);
    EXPECT_EQ(cursor().x, 638);
    EXPECT_EQ(cursor().y, 478);
}

// The closing flag holds back the exit but not the nudge.
TEST_F(SaverWindowTest, ButtonWhileClosingStillNudges)
{
    saverShell.closing = 1;
    SetCursorPos(50, 60);
    EXPECT_EQ(SendMessage(window, WM_MBUTTONDOWN, 0, 0), 0);
    EXPECT_EQ(cursor().x, 51);
    EXPECT_EQ(cursor().y, 59);
}

TEST_F(SaverWindowTest, CloseAndScreenSaveCommandsAreRefused)
{
    EXPECT_EQ(SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0), 0);
    EXPECT_EQ(SendMessage(window, WM_SYSCOMMAND, SC_SCREENSAVE, 0), 0);
    EXPECT_EQ(closesPosted(), 0);
    EXPECT_TRUE(IsWindow(window));
}

// Answering WM_NCACTIVATE with 0 refuses the deactivation; once closing is set, it is allowed.
TEST_F(SaverWindowTest, KeepsActivationUntilClosing)
{
    EXPECT_EQ(SendMessage(window, WM_NCACTIVATE, 0, 0), 0);
    saverShell.closing = 1;
    EXPECT_NE(SendMessage(window, WM_NCACTIVATE, 0, 0), 0);
}

TEST_F(SaverWindowTest, DestroyPostsQuit)
{
    DestroyWindow(window);
    MSG message;
    // WM_QUIT belongs to the thread and not to a window, so the filter names no window.
    EXPECT_TRUE(PeekMessage(&message, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 0);
}

} // namespace
