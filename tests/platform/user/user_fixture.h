// A scripted backend with a virtual clock, and a fixture with a window class whose procedure
// records every message it gets, for the windowing service's tests.
#pragma once

#include "host/host.h"
#include "platform/user.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace usertest {

using platform::host::InputEvent;

class ScriptedBackend final : public platform::host::Backend {
public:
    DWORD clock = 1000;
    // Events with the clock time at which they arrive.
    std::deque<std::pair<DWORD, InputEvent>> script;
    std::vector<std::optional<DWORD>> blockingWaits; // deadlines of waits that could sleep
    std::vector<std::vector<RECT>> presents;
    std::vector<POINT> warps;
    std::vector<bool> cursorShown;
    int timerMessages = 0;
    std::function<void()> onTimerMessage;
    // Called when the program would sleep with nothing scripted left to arrive; true when it
    // did something, and the wait then returns at once.
    std::function<bool()> onIdle;
    // With nothing left to arrive and onIdle done, the program ends even though a timer is
    // still to fall due (the caret blinks for as long as an edit has the focus).
    bool idleEnds = false;

    void at(DWORD time, InputEvent event) { script.emplace_back(time, event); }

    DWORD now() override { return clock; }
    std::optional<InputEvent> wait(std::optional<DWORD> deadline) override;
    void present(const platform::Surface&, const std::vector<RECT>& changed) override { presents.push_back(changed); }
    void setCursorVisible(bool visible) override { cursorShown.push_back(visible); }
    void warpCursor(int x, int y) override { warps.push_back(POINT{std::int16_t(x), std::int16_t(y)}); }
    int waveDeviceCount() override { return 0; }
    bool playWave(const std::uint8_t*, std::size_t) override { return false; }
    void stopWave() override { }
    void afterTimerMessage(const platform::TraceRecord& record) override;
};

struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The procedure of the class "Recorder": records, then answers through `answer` when it
// returns a value, else through DefWindowProc.
LRESULT recorderProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class UserTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND popup(int x, int y, int width, int height, DWORD exStyle = 0, DWORD style = WS_POPUP | WS_VISIBLE,
               HWND owner = HWND());
    HWND child(HWND parent, int x, int y, int width, int height, WORD id = 1);

    // The messages received since the last call, only these numbers when given.
    std::vector<Received> take(std::vector<UINT> only = {});
    std::vector<UINT> numbers(std::vector<UINT> only = {});
    // Runs the loop until the queue would wait, returning what it took.
    std::vector<MSG> drain();
    MSG next();

    ScriptedBackend backend;
};

// Tests set this to answer messages their own way; nullopt falls through to DefWindowProc.
extern std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> answer;
extern std::vector<Received> received;

std::uint32_t pixel(int x, int y);

} // namespace usertest
