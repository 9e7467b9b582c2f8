// Message-filter hooks, registered message numbers and the system metrics.
#include "user_fixture.h"

namespace usertest {
namespace {

using HookTest = UserTest;

// Both hooks write their name and code here, so the order of the entries is the order of the
// calls.
std::vector<std::string> calls;
// The hook that was in place before secondHook. DefHookProc takes its address to find whom to call
// next, and null ends the chain.
HHOOK previousOfSecond;

// Claims key presses by returning 1 and lets other messages through with 0. The lParam must point
// to a MSG.
LRESULT firstHook(int code, WPARAM, LPARAM lParam)
{
    calls.push_back("first " + std::to_string(code));
    return reinterpret_cast<const MSG*>(lParam)->message == WM_KEYDOWN ? 1 : 0;
}

LRESULT secondHook(int code, WPARAM wParam, LPARAM lParam)
{
    calls.push_back("second " + std::to_string(code));
    if (code == 2)
        return 0; // not passed on
    return DefHookProc(code, wParam, lParam, &previousOfSecond);
}

TEST_F(HookTest, TheNewestHookRunsFirstAndPassesOnThroughDefHookProc)
{
    calls.clear();
    EXPECT_EQ(SetWindowsHook(WH_MSGFILTER, firstHook), nullptr);
    previousOfSecond = SetWindowsHook(WH_MSGFILTER, secondHook);
    EXPECT_EQ(previousOfSecond, firstHook);

    MSG key{HWND(), WM_KEYDOWN, VK_F1, 0, 0, {}};
    MSG other{HWND(), WM_CHAR, 'a', 0, 0, {}};
    EXPECT_TRUE(CallMsgFilter(&key, MSGF_DIALOGBOX));
    EXPECT_FALSE(CallMsgFilter(&other, MSGF_DIALOGBOX));
    EXPECT_FALSE(CallMsgFilter(&key, 2));
    // MSGF_DIALOGBOX is 0, so the first two calls log both hooks. The third has code 2, which
    // secondHook keeps to itself, so firstHook never gets to claim the key press and the result is
    // false.
    EXPECT_EQ(calls, (std::vector<std::string>{"second 0", "first 0", "second 0", "first 0", "second 2"}));

    EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, secondHook));
    // The hook is already out of the chain, so removing it again fails.
    EXPECT_FALSE(UnhookWindowsHook(WH_MSGFILTER, secondHook));
    calls.clear();
    EXPECT_TRUE(CallMsgFilter(&key, MSGF_DIALOGBOX));
    EXPECT_EQ(calls, std::vector<std::string>{"first 0"});
}

TEST_F(HookTest, PassingOnPastTheLastHookGivesZero)
{
    calls.clear();
    previousOfSecond = nullptr;
    SetWindowsHook(WH_MSGFILTER, secondHook);
    MSG key{HWND(), WM_KEYDOWN, VK_F1, 0, 0, {}};
    EXPECT_FALSE(CallMsgFilter(&key, MSGF_DIALOGBOX));
    EXPECT_EQ(DefHookProc(0, 0, 0, &previousOfSecond), 0);
    EXPECT_EQ(SetWindowsHook(WH_KEYBOARD, firstHook), nullptr) << "only message filters";
}

TEST_F(HookTest, RegisteredMessagesAreNumberedOncePerName)
{
    UINT help = RegisterWindowMessage("ScreenSaver.Ossivant");
    // Registered messages are numbered from 0xC000 up, clear of the system's and the window
    // classes' own.
    EXPECT_GE(help, 0xC000);
    // Names are compared without regard to case. An empty or null name gets no number, and 0
    // reports that.
    EXPECT_EQ(RegisterWindowMessage("SCREENSAVER.ossivant"), help);
    EXPECT_NE(RegisterWindowMessage("Another"), help);
    EXPECT_EQ(RegisterWindowMessage(""), 0);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0);
}

TEST_F(HookTest, TheScreenMetricsComeFromTheDisplay)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 64);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 48);
    EXPECT_EQ(GetSystemMetrics(SM_PENWINDOWS), 0);
    EXPECT_EQ(GetSystemMetrics(SM_MOUSEPRESENT), 1);
    // An index that is not known gives 0 and no error, and the same goes for colours below.
    EXPECT_EQ(GetSystemMetrics(-7), 0);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(99), 0u);
}

} // namespace
} // namespace usertest
