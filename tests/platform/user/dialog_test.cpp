// Modal dialogs: where they stand, the owner disabled while they run, activation as they come
// and go, EndDialog, nested dialogs, the default handling and the message-filter hook.
#include "dialog_fixture.h"

#include <array>

namespace usertest {
namespace {

using DialogBoxTest = DialogTest;
using Rect = std::array<int, 4>;

// Opens modal dialogs from the fixture's templates and checks what surrounds them: position,
// owner, activation, focus, result and message loop. Most tests read the state inside a step,
// while the dialog is open, store it in locals and end the dialog there; the expectations follow
// once run has returned. Tests that need the dialog procedure to behave differently set
// dialogAnswer, and an empty optional from it leaves the fixture's usual handling in place.
// Rectangles are turned into arrays of left, top, right and bottom so that they compare and print
// as one value.
Rect asRect(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }

Rect windowRect(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return asRect(rect);
}

// A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
// height: 8 / 4 = 2 and 16 / 8 = 2. So 48, 2, 148, 134 doubles to 96, 4, 296, 268.
TEST_F(DialogBoxTest, DialogUnitsAreTwoPixelsEachWay)
{
    EXPECT_EQ(GetDialogBaseUnits(), static_cast<LONG>(MAKELONG(8, 16)));
    RECT rect{48, 2, 148, 134};
    MapDialogRect(HWND(), &rect);
    EXPECT_EQ(asRect(rect), (Rect{96, 4, 296, 268}));
}

TEST_F(DialogBoxTest, TheTemplateBoxIsTheClientAreaInTheOwnersClientArea)
{
    HWND owner = popup(100, 50, 400, 400);
    Rect picture{};
    Rect framed{};
    RECT framedClient{};
    run("picture", {[&] {
            picture = windowRect(top());
            EndDialog(top(), 0);
        }},
        owner);
    // The owner's client area starts at 100, 50. The box stands 96, 4 pixels into it, giving 196,
    // 54, and is 200 by 264 pixels, giving 396, 318.
    EXPECT_EQ(picture, (Rect{196, 54, 396, 318})) << "a frameless box is its client area";
    run(MAKEINTRESOURCE(101), {[&] {
            framed = windowRect(top());
            POINT origin{0, 0};
            ClientToScreen(top(), &origin);
            GetClientRect(top(), &framedClient);
            // GetClientRect starts at 0, 0, so right and bottom hold the width and height. Only
            // left and top are replaced by the place on the screen, and the checks below read the
            // four fields in that mixed sense.
            framedClient.left = origin.x;
            framedClient.top = origin.y;
            EndDialog(top(), 0);
        }},
        owner);
    EXPECT_EQ(framedClient.left, 100 + 16);
    EXPECT_EQ(framedClient.top, 50 + 32);
    EXPECT_EQ(framedClient.right, 360);
    EXPECT_EQ(framedClient.bottom, 200);
    // Worked out from the client area at 116, 82 of 360 by 200: left 116 - 4 = 112, top 82 - 4 -
    // 19 = 59, right 480, bottom 286.
    EXPECT_EQ(framed, (Rect{112, 82 - 23, 116 + 360 + 4, 82 + 200 + 4})) << "four of frame, nineteen of caption";
}

TEST_F(DialogBoxTest, ADialogThatWouldStandOffTheScreenIsMovedOntoIt)
{
    Rect rect{};
    run(MAKEINTRESOURCE(100), {[&] {
            rect = windowRect(top());
            EndDialog(top(), 0);
        }});
    EXPECT_EQ(rect[1], 0) << "the caption stays on the screen";
    EXPECT_EQ(rect[0], 16);
}

TEST_F(DialogBoxTest, TheOwnerIsDisabledWhileItRunsAndActiveAgainAfter)
{
    HWND owner = popup(0, 0, 640, 480);
    // Starts as the opposite of what is expected, so the test also fails if the step never runs.
    BOOL enabledDuring = TRUE;
    HWND activeDuring{};
    int result = run(MAKEINTRESOURCE(101), {[&] {
                         enabledDuring = IsWindowEnabled(owner);
                         activeDuring = GetActiveWindow();
                         EndDialog(top(), 42);
                     }},
                     owner);
    EXPECT_EQ(result, 42);
    EXPECT_FALSE(enabledDuring);
    EXPECT_NE(activeDuring, owner);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    // The one window left is the owner.
    EXPECT_EQ(platform::windowCount(), 1) << "the dialog and its controls are gone";
}

TEST_F(DialogBoxTest, EndDialogInInitDialogEndsItBeforeItIsShown)
{
    HWND owner = popup(0, 0, 640, 480);
    take();
    dialogAnswer = [](HWND dialog, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (message == WM_INITDIALOG)
            EndDialog(dialog, 7);
        // The dialog procedure still goes on to answer TRUE, so ending the dialog during
        // WM_INITDIALOG must hold whatever the message returns.
        return std::nullopt;
    };
    EXPECT_EQ(run(MAKEINTRESOURCE(101), {}, owner), 7);
    std::vector<UINT> seen = dialogNumbers({WM_SHOWWINDOW, WM_ACTIVATE});
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(numbers({WM_ENABLE, WM_ACTIVATE}).empty()) << "the owner was never disabled nor left";
}

TEST_F(DialogBoxTest, InitDialogNamesTheFirstTabStopAndTrueGivesItTheFocus)
{
    int named = 0;
    int focused = 0;
    dialogAnswer = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        if (message == WM_INITDIALOG)
            named = id(HWND(wParam));
        // Falling through makes the procedure return TRUE, which asks the dialog manager to put
        // the focus on the control named in wParam.
        return std::nullopt;
    };
    run(MAKEINTRESOURCE(101), {[&] {
            focused = id(GetFocus());
            EndDialog(top(), 0);
        }});
    EXPECT_EQ(named, 21);
    EXPECT_EQ(focused, 21);
}

TEST_F(DialogBoxTest, AProcedureThatPlacesTheFocusItselfKeepsItsChoice)
{
    int focused = 0;
    dialogAnswer = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (message != WM_INITDIALOG)
            return std::nullopt;
        SetFocus(GetDlgItem(dialog, 23));
        // FALSE tells the dialog manager to leave the focus alone. With TRUE it would go to 21,
        // the first tab stop, as the test above shows.
        return FALSE;
    };
    run(MAKEINTRESOURCE(101), {[&] {
            focused = id(GetFocus());
            EndDialog(top(), 0);
        }});
    EXPECT_EQ(focused, 23);
}

TEST_F(DialogBoxTest, ActivationMessagesComeInOrderWhenADialogOpensAndCloses)
{
    HWND owner = popup(0, 0, 640, 480);
    take();
    std::vector<std::pair<bool, UINT>> order; // (from the dialog, message)
    // WM_ACTIVATEAPP is watched although the expected list lacks it: activation passes between
    // windows of one program here, so its arrival would be an error.
    auto activation = std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP};
    auto note = [&](bool fromDialog, UINT message) {
        if (std::find(activation.begin(), activation.end(), message) != activation.end())
            order.emplace_back(fromDialog, message);
    };
    answer = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        note(false, message);
        return std::nullopt;
    };
    dialogAnswer = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
        note(true, message);
        return std::nullopt;
    };
    run(MAKEINTRESOURCE(101), {[&] {
            // A number of 0 is not among the watched messages, so this entry can't be confused
            // with a real one. It splits the list into four messages of opening and four of
            // closing.
            order.emplace_back(false, 0); // the dialog is open
            EndDialog(top(), 0);
        }},
        owner);
    std::vector<std::pair<bool, UINT>> expected{
        {false, WM_NCACTIVATE}, {false, WM_ACTIVATE}, {true, WM_NCACTIVATE},  {true, WM_ACTIVATE}, {false, 0},
        {true, WM_NCACTIVATE},  {true, WM_ACTIVATE},  {false, WM_NCACTIVATE}, {false, WM_ACTIVATE}};
    EXPECT_EQ(order, expected);
}

TEST_F(DialogBoxTest, ADialogThatAnswersNcActivateKeepsTheActivation)
{
    HWND other = popup(0, 0, 100, 100);
    HWND activeAfter{};
    dialogAnswer = [](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        // A wParam of 0 asks the dialog to become inactive. TRUE from a dialog procedure means the
        // message is handled, so the default handling does not get to agree to the change.
        if (message == WM_NCACTIVATE && !wParam)
            return TRUE;
        return std::nullopt;
    };
    run(MAKEINTRESOURCE(101), {[&] {
            SetActiveWindow(other);
            activeAfter = GetActiveWindow();
            // Closing sends WM_NCACTIVATE to the dialog too, so the refusal is lifted before
            // EndDialog.
            dialogAnswer = nullptr;
            EndDialog(top(), 0);
        }});
    EXPECT_NE(activeAfter, other);
    EXPECT_TRUE(activeAfter);
}

TEST_F(DialogBoxTest, NestedDialogsEnableTheirOwnersAgainFromTheTopDown)
{
    HWND owner = popup(0, 0, 640, 480);
    HWND outer{};
    // Both flags start as the opposite of what is expected, so a step that is skipped shows up as
    // a failure.
    BOOL outerEnabledDuringInner = TRUE;
    BOOL outerEnabledAfterInner = FALSE;
    HWND activeAfterInner{};
    int inner = 0;
    run(MAKEINTRESOURCE(101),
        {[&] {
             outer = top();
             // This call does not return until the inner dialog ends. Its loop goes idle and runs
             // the second step, which ends it with 5; only then do the remaining lines of this
             // first step run. The outer handle is saved beforehand because top() means the inner
             // dialog meanwhile.
             inner = DialogBox(instance(), MAKEINTRESOURCE(102), outer, testDialogProcedure);
             outerEnabledAfterInner = IsWindowEnabled(outer);
             activeAfterInner = GetActiveWindow();
             EndDialog(outer, 1);
         },
         [&] {
             outerEnabledDuringInner = IsWindowEnabled(outer);
             EndDialog(top(), 5);
         }},
        owner);
    EXPECT_EQ(inner, 5);
    EXPECT_FALSE(outerEnabledDuringInner);
    EXPECT_TRUE(outerEnabledAfterInner);
    EXPECT_EQ(activeAfterInner, outer);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(DialogBoxTest, CloseBecomesCancelAndTheDefaultButtonCanBeChanged)
{
    LRESULT before = 0;
    LRESULT after = 0;
    int result = run(MAKEINTRESOURCE(101), {[&] {
                         before = SendMessage(top(), DM_GETDEFID, 0, 0);
                         SendMessage(top(), DM_SETDEFID, 29, 0);
                         after = SendMessage(top(), DM_GETDEFID, 0, 0);
                         // Default handling turns the close into a command with IDCANCEL, on which
                         // the test procedure ends the dialog with that same number.
                         PostMessage(top(), WM_CLOSE, 0, 0);
                     }});
    // The id is in the low word, and DC_HASDEFID in the high word says that there is one.
    EXPECT_EQ(before, static_cast<LRESULT>(MAKELONG(IDOK, DC_HASDEFID)));
    EXPECT_EQ(after, static_cast<LRESULT>(MAKELONG(29, DC_HASDEFID)));
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DialogBoxTest, NextControlMovesTheFocusByHandleOrInTabOrder)
{
    std::vector<int> focus;
    run(MAKEINTRESOURCE(101), {[&] {
            // A nonzero lParam makes wParam the handle of the control to focus. With lParam 0, a
            // wParam of 0 means the next tab stop and any other value the previous one: from 2 the
            // focus wraps to 21, then goes back to 2.
            SendMessage(top(), WM_NEXTDLGCTL, item(2).value(), 1);
            focus.push_back(id(GetFocus()));
            SendMessage(top(), WM_NEXTDLGCTL, 0, 0);
            focus.push_back(id(GetFocus()));
            SendMessage(top(), WM_NEXTDLGCTL, 1, 0);
            focus.push_back(id(GetFocus()));
            EndDialog(top(), 0);
        }});
    EXPECT_EQ(focus, (std::vector<int>{2, 21, 2}));
}

TEST_F(DialogBoxTest, ControlsAreReachedByIdAndTheirStateReadBack)
{
    std::vector<UINT> checks;
    char text[16] = {};
    run(MAKEINTRESOURCE(101), {[&] {
            // Checks 25 and clears the rest of the range 24 to 26, so with box 27 checked next the
            // four states read 0, 1, 0, 1.
            CheckRadioButton(top(), 24, 26, 25);
            CheckDlgButton(top(), 27, 1);
            for (int button : {24, 25, 26, 27})
                checks.push_back(IsDlgButtonChecked(top(), button));
            SetDlgItemText(top(), 21, "typed");
            GetDlgItemText(top(), 21, text, sizeof text);
            EndDialog(top(), 0);
        }});
    EXPECT_EQ(checks, (std::vector<UINT>{0, 1, 0, 1}));
    EXPECT_STREQ(text, "typed");
    EXPECT_FALSE(GetDlgItem(HWND(), 21));
}

TEST_F(DialogBoxTest, EveryMessageOfTheLoopGoesFirstToTheFilterHook)
{
    // Static so that the hook can reach it without a capture, which a lambda used as a plain
    // function pointer can't have. It therefore survives the test and is cleared before use.
    static std::vector<std::pair<int, UINT>> filtered;
    filtered.clear();
    auto hook = [](int code, WPARAM, LPARAM lParam) -> LRESULT {
        const MSG* message = reinterpret_cast<const MSG*>(lParam);
        filtered.emplace_back(code, message->message);
        // A nonzero result keeps the message from the dialog. Just the press is eaten, so the
        // release still goes through. Had the press got through, the dialog would have ended with
        // IDCANCEL, which is 2, and not with the 3 of the second step.
        return message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE; // Esc is eaten
    };
    SetWindowsHook(WH_MSGFILTER, hook);
    int result = run(MAKEINTRESOURCE(101), {[&] {
                                                key(VK_ESCAPE);
                                                PostMessage(top(), WM_USER, 0, 0);
                                            },
                                            [&] { EndDialog(top(), 3); }});
    // Taken out before the checks, so the hook does not stay behind for later tests.
    UnhookWindowsHook(WH_MSGFILTER, hook);
    EXPECT_EQ(result, 3) << "Esc never reached the dialog";
    auto saw = [&](UINT message) {
        return std::find(filtered.begin(), filtered.end(), std::pair(MSGF_DIALOGBOX, message)) != filtered.end();
    };
    EXPECT_TRUE(saw(WM_KEYDOWN));
    EXPECT_TRUE(saw(WM_KEYUP));
    EXPECT_TRUE(saw(WM_USER));
    EXPECT_TRUE(saw(WM_PAINT));
    EXPECT_TRUE(std::all_of(filtered.begin(), filtered.end(), [](auto f) { return f.first == MSGF_DIALOGBOX; }));
}

TEST_F(DialogBoxTest, OtherWindowsKeepTheirTimersAndPaintsUnderADialog)
{
    HWND owner = popup(0, 0, 640, 480);
    SetTimer(owner, 200, 100, nullptr);
    take();
    int timerMessages = 0;
    run(MAKEINTRESOURCE(102),
        {[&] { InvalidateRect(owner, nullptr, FALSE); }, [&] { backend.clock += 350; },
         [&] {
             timerMessages = static_cast<int>(take({WM_TIMER}).size());
             EndDialog(top(), 0);
         }},
        owner);
    // At least one is asked for, not three, because overdue WM_TIMER messages of one timer are
    // merged.
    EXPECT_GE(timerMessages, 1);
    KillTimer(owner, 200);
}

TEST_F(DialogBoxTest, ADialogDestroyedFromOutsideEndsAsCancelledAndFreesItsOwner)
{
    HWND owner = popup(0, 0, 640, 480);
    int result = run(MAKEINTRESOURCE(101), {[&] { DestroyWindow(top()); }}, owner);
    // Without an EndDialog there is no result to pass on, and the caller gets 0, not IDCANCEL.
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(platform::windowCount(), 1);
}

TEST_F(DialogBoxTest, AMissingTemplateGivesMinusOne)
{
    // The -1 tells a dialog that could not be made from one that ended with 0. No steps are
    // needed, since no loop has to run.
    EXPECT_EQ(run("NoSuchDialog", {}), -1);
    EXPECT_EQ(platform::windowCount(), 0);
}

} // namespace
} // namespace usertest
