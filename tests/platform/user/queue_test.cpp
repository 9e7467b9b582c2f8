// The queue's order (posted, input, paint, timer), the quit message, filters, and the default
// handling of closing.
#include "user_fixture.h"

namespace usertest {
namespace {

using QueueTest = UserTest;

// Puts messages, input, paints and timers into the loop at known times and checks in what order
// they come out, and how quitting, closing, filtering and a loop inside a handler behave. Time is
// the scripted backend's clock, which moves when a test adds to it or a wait jumps to the next
// event or deadline. Most tests drain the window first, so that its first paint does not mix with
// the messages they queue.
TEST_F(QueueTest, PostedComeFirstThenInputThenPaintThenTimers)
{
    HWND window = popup(0, 0, 20, 20);
    drain();
    SetTimer(window, 1, 10, nullptr);
    // The 10 ms timer is now due, so that all four kinds are ready at once and only the order
    // decides.
    backend.clock += 10;
    InvalidateRect(window, nullptr, FALSE);
    backend.at(backend.clock, InputEvent{.kind = InputEvent::Kind::KeyDown, .vk = 'A'});
    PostMessage(window, WM_USER + 1, 0, 0);
    PostMessage(window, WM_USER + 2, 0, 0);
    std::vector<UINT> order;
    for (int i = 0; i < 5; ++i) {
        MSG message = next();
        order.push_back(message.message);
        // The window is validated by handling the paint; without the dispatch WM_PAINT would come
        // again in place of WM_TIMER.
        DispatchMessage(&message);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_KEYDOWN, WM_PAINT, WM_TIMER}));
}

TEST_F(QueueTest, QuitEndsTheLoopWithItsCodeAfterThePostedMessages)
{
    HWND window = popup(0, 0, 20, 20);
    drain();
    PostMessage(window, WM_USER, 0, 0);
    PostQuitMessage(3);
    MSG message;
    EXPECT_TRUE(GetMessage(&message, HWND(), 0, 0));
    EXPECT_EQ(message.message, WM_USER);
    EXPECT_FALSE(GetMessage(&message, HWND(), 0, 0));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 3);
}

TEST_F(QueueTest, FiltersLeaveOtherMessagesQueuedInOrder)
{
    HWND a = popup(0, 0, 20, 20);
    HWND b = popup(0, 0, 20, 20);
    drain();
    PostMessage(a, WM_USER + 1, 0, 0);
    PostMessage(b, WM_USER + 2, 0, 0);
    PostMessage(a, WM_USER + 3, 0, 0);
    MSG message;
    ASSERT_TRUE(PeekMessage(&message, b, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_USER + 2);
    // PM_NOREMOVE leaves the message in place, so the same filter finds it again.
    ASSERT_TRUE(PeekMessage(&message, HWND(), WM_USER + 3, WM_USER + 3, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessage(&message, HWND(), WM_USER + 3, WM_USER + 3, PM_REMOVE));
    EXPECT_EQ(message.message, WM_USER + 3);
    ASSERT_TRUE(PeekMessage(&message, HWND(), 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_USER + 1);
    EXPECT_FALSE(PeekMessage(&message, HWND(), 0, 0, PM_REMOVE));
}

TEST_F(QueueTest, MessagesOfADestroyedWindowAreDropped)
{
    HWND a = popup(0, 0, 20, 20);
    HWND b = popup(0, 0, 20, 20);
    drain();
    PostMessage(a, WM_USER, 0, 0);
    PostMessage(b, WM_USER, 0, 0);
    DestroyWindow(a);
    std::vector<MSG> left = drain();
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(left.front().hwnd, b);
    for (const MSG& message : left)
        EXPECT_NE(message.hwnd, a);
}

TEST_F(QueueTest, CloseDestroysAndTheCloseCommandPostsClose)
{
    HWND window = popup(0, 0, 20, 20);
    take();
    SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(IsWindow(window)) << "the command only posts WM_CLOSE";
    // The posted WM_CLOSE comes ahead of the first paint, which is still owed as nothing was
    // drained.
    MSG message = next();
    EXPECT_EQ(message.message, WM_CLOSE);
    DispatchMessage(&message);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(numbers({WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}), (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
}

TEST_F(QueueTest, AltF4AsksForTheCloseCommand)
{
    HWND window = popup(0, 0, 20, 20);
    take();
    // Bit 29 says that Alt is held down, and the 1 is the repeat count. No loop runs before the
    // check, so the WM_SYSCOMMAND must have been sent, not posted.
    SendMessage(window, WM_SYSKEYDOWN, VK_F4, 1 | (1 << 29));
    std::vector<Received> got = take({WM_SYSCOMMAND});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, SC_CLOSE);
}

TEST_F(QueueTest, SendMessageReturnsTheProcedureResultAtOnce)
{
    HWND window = popup(0, 0, 20, 20);
    answer = [](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_USER)
            return static_cast<LRESULT>(wParam + lParam);
        return std::nullopt;
    };
    EXPECT_EQ(SendMessage(window, WM_USER, 40, 2), 42);
}

TEST_F(QueueTest, WithoutABackendTheLoopEndsInsteadOfWaitingForever)
{
    HWND window = popup(0, 0, 20, 20);
    // A timer still 100 ms off would normally make the loop wait; with no backend to wait on,
    // GetMessage has to give up.
    SetTimer(window, 1, 100, nullptr);
    drain();
    platform::host::setBackend(nullptr);
    MSG message;
    EXPECT_FALSE(GetMessage(&message, HWND(), 0, 0));
    platform::host::setBackend(&backend);
}

TEST_F(QueueTest, ANestedLoopTakesMessagesWhileTheOuterOneWaits)
{
    HWND outer = popup(0, 0, 20, 20);
    drain();
    int nestedTaken = 0;
    // A handler that runs its own loop until it sees WM_USER + 1, as a modal dialog does.
    answer = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_USER)
            return std::nullopt;
        MSG inner;
        while (GetMessage(&inner, HWND(), 0, 0)) {
            ++nestedTaken;
            if (inner.message == WM_USER + 1)
                break;
            DispatchMessage(&inner);
        }
        return 0;
    };
    SetTimer(outer, 1, 100, nullptr);
    PostMessage(outer, WM_USER, 0, 0);
    // Runs after each timer message, here inside the nested loop, so the third tick itself posts
    // what ends that loop.
    backend.onTimerMessage = [&] {
        if (backend.timerMessages == 3)
            PostMessage(outer, WM_USER + 1, 0, 0);
    };
    MSG message = next();
    DispatchMessage(&message);
    EXPECT_EQ(backend.timerMessages, 3) << "timers go on inside the nested loop";
    // Three timer messages and the WM_USER + 1, which is counted before the loop breaks.
    EXPECT_EQ(nestedTaken, 4);
}

} // namespace
} // namespace usertest
