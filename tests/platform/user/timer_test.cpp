// Timer messages: due times, one message for a late timer without catching up, the host
// hook after each dispatch, and the loop sleeping until the next deadline.
#include "user_fixture.h"

#include <random>

namespace usertest {
namespace {

class TimerTest : public UserTest {
protected:
    // Runs the loop for `count` timer messages, returning the clock at each.
    std::vector<DWORD> timerTimes(int count)
    {
        std::vector<DWORD> times;
        while (static_cast<int>(times.size()) < count) {
            MSG message = next();
            if (message.message == WM_TIMER)
                times.push_back(backend.clock);
            DispatchMessage(&message);
        }
        return times;
    }
};

TEST_F(TimerTest, FallsDueEveryPeriodFromWhenItWasSet)
{
    HWND window = popup(0, 0, 10, 10);
    ASSERT_EQ(SetTimer(window, 200, 100, nullptr), 200);
    EXPECT_EQ(timerTimes(3), (std::vector<DWORD>{1100, 1200, 1300}));
    EXPECT_EQ(backend.timerMessages, 3);
}

TEST_F(TimerTest, ALateTimerGivesOneMessageAndIsNotCaughtUp)
{
    HWND window = popup(0, 0, 10, 10);
    SetTimer(window, 200, 100, nullptr);
    int ticks = 0;
    // The second tick takes 350 ms: 1300, 1400 and 1500 go by while it runs.
    answer = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER && ++ticks == 2)
            backend.clock += 350;
        return std::nullopt;
    };
    EXPECT_EQ(timerTimes(4), (std::vector<DWORD>{1100, 1200, 1550, 1600}));
    EXPECT_EQ(numbers({WM_TIMER}).size(), 4u);
}

TEST_F(TimerTest, LateMessagesDoNotStretchThePeriod)
{
    HWND window = popup(0, 0, 10, 10);
    SetTimer(window, 200, 100, nullptr);
    // Every other tick runs up to 90 ms past its period, so the message after it is taken
    // late, as when a busy machine wakes the loop late: ten minutes still hold 6,000 ticks,
    // each inside its own period.
    std::mt19937 random(5);
    int ticks = 0;
    answer = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER && ++ticks % 2)
            backend.clock += 100 + random() % 90;
        return std::nullopt;
    };
    std::vector<DWORD> times = timerTimes(6000);
    for (std::size_t tick = 0; tick < times.size(); ++tick) {
        DWORD due = 1100 + 100 * DWORD(tick);
        ASSERT_TRUE(times[tick] >= due && times[tick] < due + 100) << "tick " << tick << " at " << times[tick];
    }
}

TEST_F(TimerTest, TheLoopSleepsUntilTheNextDeadline)
{
    HWND window = popup(0, 0, 10, 10);
    SetTimer(window, 1, 100, nullptr);
    SetTimer(window, 2, 250, nullptr);
    timerTimes(4); // 1100 (1), 1200 (1), 1250 (2), 1300 (1)
    std::vector<std::optional<DWORD>> expected{1100, 1200, 1250, 1300};
    EXPECT_EQ(backend.blockingWaits, expected);
}

TEST_F(TimerTest, ResettingATimerRestartsItsPeriodAndKillingItStopsIt)
{
    HWND window = popup(0, 0, 10, 10);
    SetTimer(window, 7, 100, nullptr);
    backend.clock += 50;
    SetTimer(window, 7, 300, nullptr);
    EXPECT_EQ(timerTimes(1), (std::vector<DWORD>{1350}));
    EXPECT_TRUE(KillTimer(window, 7));
    EXPECT_FALSE(KillTimer(window, 7));
    SetTimer(window, 8, 500, nullptr);
    MSG message = next();
    EXPECT_EQ(message.wParam, 8);
}

TEST_F(TimerTest, ADestroyedWindowsTimersGoWithIt)
{
    HWND window = popup(0, 0, 10, 10);
    HWND other = popup(0, 0, 10, 10);
    SetTimer(window, 1, 100, nullptr);
    SetTimer(other, 1, 150, nullptr);
    DestroyWindow(window);
    drain();
    MSG message = next();
    EXPECT_EQ(message.hwnd, other);
    EXPECT_EQ(backend.clock, 1150u);
    EXPECT_EQ(SetTimer(window, 1, 100, nullptr), 0);
}

DWORD callbackTime;
UINT callbackId;
void timerCallback(HWND, UINT, UINT id, DWORD time)
{
    callbackId = id;
    callbackTime = time;
}

TEST_F(TimerTest, ATimerWithAProcedureIsHandledByItAndCountsForTheHost)
{
    UINT id = SetTimer(HWND(), 0, 40, timerCallback);
    ASSERT_NE(id, 0);
    MSG message = next();
    ASSERT_EQ(message.message, WM_TIMER);
    DispatchMessage(&message);
    EXPECT_EQ(callbackId, id);
    EXPECT_EQ(callbackTime, 1040u);
    EXPECT_EQ(backend.timerMessages, 1);
}

TEST_F(TimerTest, AForgedTimerMessageCallsNoProcedure)
{
    HWND window = popup(0, 0, 10, 10);
    take();
    MSG forged{window, WM_TIMER, 5, 0x1234, 0, {}};
    DispatchMessage(&forged);
    std::vector<Received> got = take({WM_TIMER});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].lParam, 0x1234);
}

TEST_F(TimerTest, AtMostThirtyTwoTimersExist)
{
    HWND window = popup(0, 0, 10, 10);
    for (UINT id = 1; id <= 32; ++id)
        ASSERT_EQ(SetTimer(window, id, 100, nullptr), id);
    EXPECT_EQ(SetTimer(window, 33, 100, nullptr), 0);
    EXPECT_EQ(SetTimer(window, 32, 200, nullptr), 32) << "replacing one needs no new place";
}

TEST_F(TimerTest, CurrentTimeIsTheBackendClock)
{
    backend.clock = 0x12345;
    EXPECT_EQ(GetCurrentTime(), 0x12345u);
    EXPECT_EQ(GetTickCount(), 0x12345u);
}

} // namespace
} // namespace usertest
