// Windows: creation and destruction messages, child windows and the values read from them,
// activation between windows, and stale handles refused.
#include "user_fixture.h"

#include "host/host.h"
#include "platform/gdi.h"

#include <cstring>

namespace usertest {
namespace {

using WindowTest = UserTest;

// The whole list is compared, so a missing, extra or reordered message fails. Size and move are
// told before the window is shown, and the focus comes last, once the activation is settled.
TEST_F(WindowTest, AVisiblePopupIsCreatedShownAndActivatedInOrder)
{
    HWND window = popup(0, 0, 64, 48, WS_EX_TOPMOST);
    ASSERT_TRUE(window);
    std::vector<UINT> expected{WM_NCCREATE,    WM_CREATE,     WM_SIZE,     WM_MOVE,    WM_SHOWWINDOW,
                               WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS};
    EXPECT_EQ(numbers(), expected);
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_EQ(GetFocus(), window);
    EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(WindowTest, CreationCarriesTheCreateStruct)
{
    CREATESTRUCT seen{};
    // The struct behind lParam is only good while WM_CREATE is being handled, so it is copied out
    // here. The copy is shallow, and for that reason only its numbers and pointer values are
    // compared below.
    answer = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_CREATE)
            seen = *reinterpret_cast<const CREATESTRUCT*>(lParam);
        return std::nullopt;
    };
    int parameter = 0;
    // The class is asked for in capitals although it is registered as "Recorder", so the lookup
    // must ignore case. WS_VISIBLE is left out, which the last check of this test depends on.
    HWND window = CreateWindowEx(WS_EX_TOPMOST, "RECORDER", "Title", WS_POPUP, 3, 4, 20, 10, HWND(), HMENU(),
                                 HINSTANCE(9), &parameter);
    ASSERT_TRUE(window);
    EXPECT_EQ(seen.lpCreateParams, &parameter);
    EXPECT_EQ(seen.hInstance, HINSTANCE(9));
    EXPECT_EQ(seen.x, 3);
    EXPECT_EQ(seen.y, 4);
    EXPECT_EQ(seen.cx, 20);
    EXPECT_EQ(seen.cy, 10);
    // The field is signed while WS_POPUP has the top bit set, so the cast makes both sides
    // unsigned. Equality also shows that creation added no style bits of its own.
    EXPECT_EQ(static_cast<DWORD>(seen.style), WS_POPUP);
    EXPECT_EQ(seen.dwExStyle, WS_EX_TOPMOST);
    char title[16];
    // The length returned leaves out the terminating zero: 5 for "Title", though 6 bytes are
    // written.
    EXPECT_EQ(GetWindowText(window, title, sizeof title), 5);
    EXPECT_STREQ(title, "Title");
    EXPECT_FALSE(IsWindowVisible(window)) << "no WS_VISIBLE";
}

TEST_F(WindowTest, ACreationThatTheProcedureRefusesLeavesNoWindow)
{
    // The two messages refuse in different ways: WM_NCCREATE with 0, WM_CREATE with -1. A 0 from
    // WM_CREATE would mean success, so one shared value would not do.
    for (UINT refused : {WM_NCCREATE, WM_CREATE}) {
        answer = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == refused)
                return refused == WM_NCCREATE ? 0 : -1;
            return std::nullopt;
        };
        EXPECT_FALSE(popup(0, 0, 10, 10)) << refused;
        // By the time either message arrives the window already has a handle, so a refusal has to
        // take it out of the count again.
        EXPECT_EQ(platform::windowCount(), 0) << refused;
    }
}

TEST_F(WindowTest, AWindowThatCannotBeMadeGivesZeroAndNoMessages)
{
    // The fault must be set before the call and cleared before the last popup. That last creation
    // shows that the failed one left nothing behind, and it comes after the check of `received`,
    // which it would fill.
    platform::failCreation(platform::ObjectKind::Window, 1);
    EXPECT_FALSE(popup(0, 0, 10, 10));
    platform::clearFaults();
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(popup(0, 0, 10, 10));
}

TEST_F(WindowTest, CreationNeedsAClassAndAParentForAChild)
{
    EXPECT_FALSE(CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, HWND(), HMENU(), HINSTANCE(), nullptr));
    // A child is refused both with no parent and, on the next line, with a parent handle that
    // names no window.
    EXPECT_FALSE(CreateWindow("Recorder", "", WS_CHILD, 0, 0, 1, 1, HWND(), HMENU(), HINSTANCE(), nullptr));
    EXPECT_FALSE(CreateWindow("Recorder", "", WS_CHILD, 0, 0, 1, 1, HWND(0x7777), HMENU(), HINSTANCE(), nullptr));
    WNDCLASS twice{};
    twice.lpfnWndProc = recorderProcedure;
    twice.lpszClassName = "recorder";
    EXPECT_EQ(RegisterClass(&twice), 0) << "class names match without regard to case";
}

TEST_F(WindowTest, DestroyingSendsDestroyToTheParentBeforeItsChildren)
{
    HWND parent = popup(0, 0, 40, 40);
    HWND first = child(parent, 0, 0, 10, 10, 1);
    HWND grandchild = child(first, 0, 0, 5, 5, 2);
    // Throws away the messages of the three creations, so that what follows comes from the
    // destruction alone.
    take();
    EXPECT_TRUE(DestroyWindow(parent));
    // Three windows with two messages each make six. WM_DESTROY runs from the top down (parent,
    // first, grandchild), while the parent's WM_NCDESTROY comes last of all, after its descendants
    // are gone.
    std::vector<Received> got = take({WM_DESTROY, WM_NCDESTROY});
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0].window, parent);
    EXPECT_EQ(got[0].message, WM_DESTROY);
    EXPECT_EQ(got[1].window, first);
    EXPECT_EQ(got[2].window, grandchild);
    EXPECT_EQ(got[5].window, parent);
    EXPECT_EQ(got[5].message, WM_NCDESTROY);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(platform::windowCount(), 0);
}

TEST_F(WindowTest, ChildWindowsKnowTheirParentIdAndStyle)
{
    HWND dialog = popup(10, 10, 40, 30, 0, WS_POPUP | WS_VISIBLE | WS_CAPTION);
    HWND control = child(dialog, 2, 3, 10, 8, 42);
    EXPECT_EQ(GetWindowWord(control, GWW_HWNDPARENT), dialog.value());
    EXPECT_EQ(GetParent(control), dialog);
    EXPECT_EQ(GetWindowWord(control, GWW_ID), 42);
    EXPECT_TRUE(GetWindowLong(control, GWL_STYLE) & WS_CHILD);
    EXPECT_FALSE(GetWindowLong(dialog, GWL_STYLE) & WS_CHILD);
    EXPECT_EQ(GetWindowWord(dialog, GWW_HWNDPARENT), 0) << "a popup without owner";
    EXPECT_TRUE(IsChild(dialog, control));

    RECT rect;
    // The rectangle is in screen coordinates, while the child was placed relative to the parent's
    // client area. Left is 10 + 1 + 2 = 13 and top is 10 + 1 + 19 + 3 = 33.
    GetWindowRect(control, &rect);
    // Under the caption (19 pixels) and the one-pixel border.
    EXPECT_EQ(rect.left, 10 + 1 + 2);
    EXPECT_EQ(rect.top, 10 + 1 + 19 + 3);
    GetClientRect(control, &rect);
    EXPECT_EQ(rect.right, 10);
    EXPECT_EQ(rect.bottom, 8);
    // The frame takes a pixel on both sides and the caption 19 more from the height: 40 - 2 = 38
    // wide and 30 - 2 - 19 = 9 high.
    GetClientRect(dialog, &rect);
    EXPECT_EQ(rect.right, 38);
    EXPECT_EQ(rect.bottom, 30 - 2 - 19);
}

TEST_F(WindowTest, APopupWithAParentIsOwnedByItsTopLevelWindow)
{
    HWND owner = popup(0, 0, 40, 40, WS_EX_TOPMOST);
    HWND control = child(owner, 0, 0, 10, 10);
    // The window passed as owner is itself a child. Ownership must climb to its top-level window,
    // so GetParent gives `owner` and not `control`.
    HWND owned = popup(5, 5, 20, 20, 0, WS_POPUP | WS_VISIBLE, control);
    EXPECT_EQ(GetParent(owned), owner);
    EXPECT_TRUE(GetWindowLong(owned, GWL_EXSTYLE) & WS_EX_TOPMOST) << "it stays above a topmost owner";
    // The owned popup is no child of `owner`, yet it must go with it.
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(owned));
}

TEST_F(WindowTest, ExtraBytesAndStylesReadBackWhatWasWritten)
{
    WNDCLASS roomy{};
    roomy.lpfnWndProc = recorderProcedure;
    roomy.cbWndExtra = 6;
    roomy.lpszClassName = "Roomy";
    ASSERT_NE(RegisterClass(&roomy), 0);
    HWND window = CreateWindow("Roomy", "", WS_POPUP, 0, 0, 5, 5, HWND(), HMENU(), HINSTANCE(), nullptr);
    // With 6 extra bytes, 2 is the last offset at which a 4-byte value fits (2 + 4 = 6). The call
    // returns the previous value, which is 0 because the extra bytes start out cleared.
    EXPECT_EQ(SetWindowLong(window, 2, 0x11223344), 0);
    EXPECT_EQ(GetWindowLong(window, 2), 0x11223344);
    // The low byte is stored first, so bytes 2 to 5 hold 44 33 22 11, and the word at offset 4 is
    // made of 22 11, that is 0x1122.
    EXPECT_EQ(GetWindowWord(window, 4), 0x1122);
    // 4 + 4 = 8 runs past the 6 bytes. The read on the next line gives 0 although 0x1122 lies at
    // that offset, so an access that fits only in part is refused whole.
    EXPECT_EQ(SetWindowLong(window, 4, 1), 0) << "past the extra bytes";
    EXPECT_EQ(GetWindowLong(window, 4), 0);
    EXPECT_EQ(GetWindowLong(window, GWL_WNDPROC), 0);
}

TEST_F(WindowTest, StaleAndWrongHandlesAreRefused)
{
    HWND gone = popup(0, 0, 5, 5);
    DestroyWindow(gone);
    // Handle 0 means the screen or no window to some of these, so only real values here.
    for (HWND bad : {gone, HWND(0xFFFF), HWND(GetStockObject(WHITE_BRUSH).value())}) {
        EXPECT_FALSE(IsWindow(bad));
        EXPECT_FALSE(DestroyWindow(bad));
        EXPECT_FALSE(ShowWindow(bad, SW_SHOW));
        EXPECT_FALSE(MoveWindow(bad, 0, 0, 1, 1, TRUE));
        EXPECT_FALSE(PostMessage(bad, WM_USER, 0, 0));
        EXPECT_EQ(SendMessage(bad, WM_USER, 0, 0), 0);
        EXPECT_FALSE(GetDC(bad));
        EXPECT_EQ(ReleaseDC(bad, HDC(1)), 0);
        EXPECT_EQ(GetWindowLong(bad, GWL_STYLE), 0);
        EXPECT_EQ(SetTimer(bad, 1, 10, nullptr), 0);
        // Filled with ones so that a right edge of 0 proves the call cleared the rectangle and did
        // not just leave it alone.
        RECT rect{1, 1, 1, 1};
        GetClientRect(bad, &rect);
        EXPECT_EQ(rect.right, 0);
        PAINTSTRUCT paint{};
        EXPECT_FALSE(BeginPaint(bad, &paint));
        EndPaint(bad, &paint);
        InvalidateRect(bad, nullptr, TRUE);
        UpdateWindow(bad);
        EXPECT_FALSE(SetFocus(bad));
        EXPECT_FALSE(SetActiveWindow(bad));
        EXPECT_FALSE(EnableWindow(bad, FALSE));
        EXPECT_EQ(DefWindowProc(bad, WM_CLOSE, 0, 0), 0);
        MSG message{bad, WM_PAINT, 0, 0, 0, {}};
        EXPECT_EQ(DispatchMessage(&message), 0);
        // Starts as "abc" so that the empty string afterwards proves a terminator was written even
        // though the handle was refused.
        char text[4] = "abc";
        EXPECT_EQ(GetWindowText(bad, text, sizeof text), 0);
        EXPECT_STREQ(text, "");
    }
    EXPECT_FALSE(DestroyWindow(GetDesktopWindow()));
}

TEST_F(WindowTest, AWindowThatRefusesToLetGoKeepsTheActivation)
{
    HWND saver = popup(0, 0, 64, 48, WS_EX_TOPMOST);
    bool keep = true;
    answer = [&](HWND window, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        // WM_NCACTIVATE with a wParam of 0 asks the window to give up its active state, and
        // answering 0 refuses. `keep` is captured by reference, so clearing it later lifts the
        // refusal without a new `answer`.
        if (window == saver && message == WM_NCACTIVATE && !wParam && keep)
            return 0;
        return std::nullopt;
    };
    HWND prompt = popup(10, 10, 20, 20, 0, WS_POPUP | WS_VISIBLE, saver);
    EXPECT_EQ(GetActiveWindow(), saver);
    keep = false;
    EXPECT_EQ(SetActiveWindow(prompt), saver);
    EXPECT_EQ(GetActiveWindow(), prompt);
    // Drops the messages of the switch to `prompt`; otherwise they would be counted among the two
    // expected below.
    take();
    DestroyWindow(prompt);
    EXPECT_EQ(GetActiveWindow(), saver) << "activation returns to the owner";
    std::vector<Received> got = take({WM_NCACTIVATE, WM_ACTIVATE});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].window, saver);
    EXPECT_EQ(got[1].wParam, WA_ACTIVE);
}

TEST_F(WindowTest, TheHostsCountAndEndTheWindows)
{
    HWND a = popup(0, 0, 5, 5);
    child(a, 0, 0, 2, 2);
    popup(0, 0, 5, 5);
    // Children count too: two popups and one child make 3. Ending the top-level windows must then
    // bring the child down with its parent.
    EXPECT_EQ(platform::windowCount(), 3);
    platform::destroyTopLevelWindows();
    EXPECT_EQ(platform::windowCount(), 0);
}

TEST_F(WindowTest, ADestroyedWindowIsNotToldItLostTheActivation)
{
    HWND saver = popup(0, 0, 64, 48, WS_EX_TOPMOST);
    take();
    DestroyWindow(saver);
    // The window was active when it was destroyed, but none of these three may reach it on the way
    // out. The filter lets the ordinary destruction messages pass unchecked.
    EXPECT_EQ(numbers({WM_ACTIVATE, WM_ACTIVATEAPP, WM_NCACTIVATE}), std::vector<UINT>{});
    EXPECT_FALSE(GetActiveWindow());
}

} // namespace
} // namespace usertest
