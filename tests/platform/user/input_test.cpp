// Host input as messages: keys to the focus, mouse messages to the window under the cursor
// after WM_SETCURSOR, the cursor position and its clamping, focus changes of the host window,
// the close request and the end of the program.
#include "user_fixture.h"

namespace usertest {
namespace {

using Kind = InputEvent::Kind;

// Gives each test one active window as large as the 64 by 48 screen, so a mouse event anywhere
// lands on it unless a child is in the way.
class InputTest : public UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        window = popup(0, 0, 64, 48, WS_EX_TOPMOST);
        // Handles and then discards the messages that creating the window caused, so a test counts
        // only its own.
        drain();
        take();
    }
    // Delivers the events and dispatches everything they lead to.
    void feed(std::vector<InputEvent> events)
    {
        // The events are stamped with the present time, so they are due at once and come out in
        // the order given.
        for (const InputEvent& event : events)
            backend.at(backend.clock, event);
        drain();
    }
    HWND window;
};

TEST_F(InputTest, KeysGoToTheFocusWindowWithTheirVirtualKey)
{
    struct Case {
        Kind kind;
        UINT message;
        LPARAM flags;
    };
    // The order matters, since the second case is a repeat only because the first left the key
    // down. In lParam the low word is the repeat count, bit 29 says Alt is held, bit 30 that the
    // key was already down and bit 31 that it is being released. The cast through LONG extends the
    // sign, which matters where LPARAM is wider than 32 bits.
    const Case cases[] = {
        {Kind::KeyDown, WM_KEYDOWN, 1},
        {Kind::SysKeyDown, WM_SYSKEYDOWN, 1 | (1 << 29) | (1 << 30)}, // still down: a repeat
        {Kind::KeyUp, WM_KEYUP, static_cast<LPARAM>(static_cast<LONG>(0xC0000001u))},
    };
    HWND control = child(window, 0, 0, 10, 10);
    // The focus is on a child, so a key sent to the active window instead would be noticed.
    SetFocus(control);
    for (const Case& c : cases) {
        take();
        feed({InputEvent{.kind = c.kind, .vk = VK_F1}});
        std::vector<Received> got = take({c.message});
        ASSERT_EQ(got.size(), 1u) << c.message;
        EXPECT_EQ(got[0].window, control);
        EXPECT_EQ(got[0].wParam, VK_F1);
        EXPECT_EQ(got[0].lParam, c.flags);
    }
}

TEST_F(InputTest, WithoutAFocusKeysGoToTheActiveWindow)
{
    // Takes the focus away but leaves the window active.
    SetFocus(HWND());
    feed({InputEvent{.kind = Kind::KeyDown, .vk = 'Q'}});
    std::vector<Received> got = take({WM_KEYDOWN});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].window, window);
}

TEST_F(InputTest, AMouseMoveSetsTheCursorFirstAndCarriesClientCoordinates)
{
    HWND control = child(window, 10, 20, 20, 20);
    drain();
    take();
    POINT seen{};
    // Asks for the position while the move is being handled, to show that it is already up to date
    // by then. Returning nothing leaves the message to its usual handling.
    answer = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_MOUSEMOVE)
            GetCursorPos(&seen);
        return std::nullopt;
    };
    feed({InputEvent{.kind = Kind::MouseMove, .x = 13, .y = 25}});
    std::vector<Received> got = take({WM_SETCURSOR, WM_MOUSEMOVE});
    ASSERT_EQ(got.size(), 3u) << "the child's WM_SETCURSOR goes to its parent first";
    EXPECT_EQ(got[0].message, WM_SETCURSOR);
    EXPECT_EQ(got[0].window, control);
    EXPECT_EQ(got[1].window, window);
    EXPECT_EQ(got[2].message, WM_MOUSEMOVE);
    EXPECT_EQ(got[2].window, control);
    // The child stands at 10, 20 in a parent whose origin is the screen's, so the point 13, 25 is
    // 3, 5 in the child.
    EXPECT_EQ(got[2].lParam, MAKELPARAM(3, 5));
    EXPECT_EQ(seen.x, 13);
    EXPECT_EQ(seen.y, 25);
}

TEST_F(InputTest, ButtonsGiveTheirMessagesWithTheButtonsHeld)
{
    struct Case {
        Kind kind;
        platform::host::MouseButton button;
        UINT message;
        WPARAM held;
    };
    using platform::host::MouseButton;
    // The cases form one sequence and the held buttons carry over from row to row: left, left and
    // right, right, right and middle, middle, none. A press counts its own button as held and a
    // release no longer does, so rows cannot be reordered.
    const Case cases[] = {
        {Kind::ButtonDown, MouseButton::Left, WM_LBUTTONDOWN, MK_LBUTTON},
        {Kind::ButtonDown, MouseButton::Right, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON},
        {Kind::ButtonUp, MouseButton::Left, WM_LBUTTONUP, MK_RBUTTON},
        {Kind::ButtonDown, MouseButton::Middle, WM_MBUTTONDOWN, MK_RBUTTON | MK_MBUTTON},
        {Kind::ButtonUp, MouseButton::Right, WM_RBUTTONUP, MK_MBUTTON},
        {Kind::ButtonUp, MouseButton::Middle, WM_MBUTTONUP, 0},
    };
    for (const Case& c : cases) {
        feed({InputEvent{.kind = c.kind, .x = 5, .y = 6, .button = c.button}});
        std::vector<Received> got = take({c.message});
        ASSERT_EQ(got.size(), 1u) << c.message;
        EXPECT_EQ(got[0].wParam, c.held) << c.message;
        EXPECT_EQ(got[0].lParam, MAKELPARAM(5, 6));
    }
}

TEST_F(InputTest, InputForADisabledWindowIsDropped)
{
    EnableWindow(window, FALSE);
    feed({InputEvent{.kind = Kind::MouseMove, .x = 5, .y = 5}, InputEvent{.kind = Kind::ButtonDown, .x = 5, .y = 5}});
    // Even WM_SETCURSOR is not sent, so a disabled window has no say in the cursor.
    EXPECT_EQ(numbers({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_SETCURSOR}), std::vector<UINT>{});
}

TEST_F(InputTest, SetCursorPosIsClampedToTheScreenAndWarpsTheHostCursor)
{
    struct Case {
        int x, y, wantX, wantY;
    };
    // The last valid position is one less than the size, 63 across and 47 down. Each axis is
    // clamped by itself: -5, 100 becomes 0, 47.
    const Case cases[] = {{10, 20, 10, 20}, {64, 48, 63, 47}, {-5, 100, 0, 47}, {1000, -1, 63, 0}};
    for (const Case& c : cases) {
        backend.warps.clear();
        SetCursorPos(c.x, c.y);
        POINT at;
        GetCursorPos(&at);
        EXPECT_EQ(at.x, c.wantX) << c.x;
        EXPECT_EQ(at.y, c.wantY) << c.y;
        // Each call moves the host's cursor exactly once, and to the clamped position rather than
        // the one asked for.
        ASSERT_EQ(backend.warps.size(), 1u);
        EXPECT_EQ(backend.warps[0].x, c.wantX);
        EXPECT_EQ(backend.warps[0].y, c.wantY);
    }
}

TEST_F(InputTest, TheHostHearsWhenTheCursorShowsOrHides)
{
    HCURSOR arrow = LoadCursor(HINSTANCE(), IDC_ARROW);
    ASSERT_TRUE(arrow);
    // SetCursor returns the cursor it replaces, so this also shows that the arrow was the cursor
    // at the start.
    EXPECT_EQ(SetCursor(HCURSOR()), arrow);
    EXPECT_EQ(SetCursor(HCURSOR()), HCURSOR());
    EXPECT_EQ(SetCursor(arrow), HCURSOR());
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
    // Five calls give four notices, because setting no cursor a second time changes nothing.
    // ShowCursor keeps a count, and the cursor is hidden while that count is below 0.
    EXPECT_EQ(backend.cursorShown, (std::vector<bool>{false, true, false, true}));
}

TEST_F(InputTest, LosingAndRegainingTheHostFocusTellsTheActiveWindow)
{
    feed({InputEvent{.kind = Kind::FocusOut}, InputEvent{.kind = Kind::FocusOut}});
    std::vector<Received> lost = take({WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP});
    ASSERT_EQ(lost.size(), 3u) << "a second loss says nothing";
    EXPECT_EQ(lost[0].message, WM_NCACTIVATE);
    EXPECT_EQ(lost[1].message, WM_ACTIVATE);
    EXPECT_EQ(lost[2].message, WM_ACTIVATEAPP);
    // A wParam of 0 means deactivation in all three messages, and the return of the focus gives
    // them a nonzero one.
    for (const Received& r : lost)
        EXPECT_EQ(r.wParam, 0);
    feed({InputEvent{.kind = Kind::FocusIn}});
    std::vector<Received> gained = take({WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP});
    ASSERT_EQ(gained.size(), 3u);
    for (const Received& r : gained)
        EXPECT_NE(r.wParam, 0);
}

TEST_F(InputTest, TheCloseRequestBecomesTheCloseCommandOfTheActiveWindow)
{
    // Answering WM_SYSCOMMAND keeps it from the default handling, which would turn SC_CLOSE into
    // WM_CLOSE. One message and a living window therefore show that the host's request goes no
    // further than asking.
    answer = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_SYSCOMMAND)
            return 0; // refused, as the saver does
        return std::nullopt;
    };
    feed({InputEvent{.kind = Kind::CloseRequest}});
    std::vector<Received> got = take({WM_SYSCOMMAND, WM_CLOSE});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, SC_CLOSE);
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(InputTest, TheHostsEndDestroysTheWindowsAndEndsTheLoop)
{
    backend.at(backend.clock, InputEvent{.kind = Kind::Quit});
    MSG message;
    // GetMessage returns 0 when it takes WM_QUIT, so this loop finishes only if the host's end
    // really posts one.
    while (GetMessage(&message, HWND(), 0, 0))
        DispatchMessage(&message);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(numbers({WM_DESTROY}), std::vector<UINT>{WM_DESTROY});
}

// Each case presses its held keys before the key itself and expects a single WM_CHAR, so Shift and
// Ctrl must give no character of their own. Ctrl with a letter gives its place in the alphabet, so
// C gives 3.
TEST_F(InputTest, TranslateMessagePostsTheCharacterOfTheKey)
{
    struct Case {
        std::vector<int> held;
        int vk;
        WPARAM character;
    };
    const Case cases[] = {
        {{}, 'A', 'a'},         {{VK_SHIFT}, 'A', 'A'},    {{VK_SHIFT}, '1', '!'}, {{}, VK_RETURN, '\r'},
        {{VK_CONTROL}, 'C', 3}, {{}, VK_NUMPAD0 + 7, '7'}, {{}, VK_BACK, 8},
    };
    for (const Case& c : cases) {
        std::vector<InputEvent> events;
        for (int vk : c.held)
            events.push_back(InputEvent{.kind = Kind::KeyDown, .vk = vk});
        events.push_back(InputEvent{.kind = Kind::KeyDown, .vk = c.vk});
        for (const InputEvent& event : events)
            backend.at(backend.clock, event);
        MSG message;
        // TranslateMessage posts WM_CHAR to the queue, so the same loop picks it up on a later
        // turn and dispatches it to the window.
        while (PeekMessage(&message, HWND(), 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
        std::vector<Received> got = take({WM_CHAR});
        ASSERT_EQ(got.size(), 1u) << c.vk;
        EXPECT_EQ(got.back().wParam, c.character) << c.vk;
        // Releases Shift or Ctrl, which would otherwise still be down and change the character of
        // the next case.
        for (int vk : c.held)
            backend.at(backend.clock, InputEvent{.kind = Kind::KeyUp, .vk = vk});
        drain();
    }
}

TEST_F(InputTest, AFunctionKeyGivesNoCharacter)
{
    // The message is built by hand and never queued, so anything drain() returned would have been
    // posted by TranslateMessage.
    MSG key{window, WM_KEYDOWN, VK_F1, 1, 0, {}};
    EXPECT_FALSE(TranslateMessage(&key));
    EXPECT_TRUE(drain().empty());
}

} // namespace
} // namespace usertest
