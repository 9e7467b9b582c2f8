// The scripted backend and the recording window of the windowing tests.
#include "user_fixture.h"

#include "gdi/display.h"
#include "host/host.h"
#include "platform/gdi.h"

#include <algorithm>

namespace usertest {

// Replaces the host and the window procedure with scripted ones, so that tests run without real
// waiting. The backend's wait moves the clock straight to the next event or deadline; the recorder
// logs each message in received and lets answer reply before the default procedure does. These two
// variables are global because a window procedure is a plain function, so SetUp clears them for
// each test, and TearDown checks that no window or context is left.
std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> answer;
std::vector<Received> received;

std::optional<InputEvent> ScriptedBackend::wait(std::optional<DWORD> deadline)
{
    // The signed difference keeps the comparison right when the clock wraps: deadline 5 at clock
    // 0xFFFFFFFB gives 10, still ahead.
    bool poll = deadline && std::int32_t(*deadline - clock) <= 0;
    if (!poll)
        blockingWaits.push_back(deadline);
    // Asked only when no scripted event is due; true ends the wait without an event.
    if (!poll && onIdle && (script.empty() || std::int32_t(script.front().first - clock) > 0) && onIdle())
        return std::nullopt;
    if (!poll && idleEnds && script.empty())
        return InputEvent{.kind = InputEvent::Kind::Quit};
    if (!script.empty() && std::int32_t(script.front().first - clock) <= 0) {
        InputEvent event = script.front().second;
        script.pop_front();
        return event;
    }
    if (poll)
        return std::nullopt;
    // An event at the deadline itself still goes first. At clock 1000, with an event at 1040 and a
    // deadline of 1100, the clock becomes 1040.
    if (!script.empty() && (!deadline || std::int32_t(script.front().first - *deadline) <= 0)) {
        clock = script.front().first;
        InputEvent event = script.front().second;
        script.pop_front();
        return event;
    }
    if (!deadline) // nothing more can come
        return InputEvent{.kind = InputEvent::Kind::Quit};
    clock = *deadline;
    return std::nullopt;
}

void ScriptedBackend::afterTimerMessage(const platform::TraceRecord&)
{
    ++timerMessages;
    if (onTimerMessage)
        onTimerMessage();
}

LRESULT recorderProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    received.push_back(Received{window, message, wParam, lParam});
    // An empty optional passes the message on to the default procedure; a zero is an answer.
    if (answer)
        if (std::optional<LRESULT> result = answer(window, message, wParam, lParam))
            return *result;
    return DefWindowProc(window, message, wParam, lParam);
}

void UserTest::SetUp()
{
    platform::clearFaults();
    platform::gdi::initDisplay(64, 48, 24);
    platform::host::setBackend(&backend);
    platform::resetWindowing();
    answer = nullptr;
    received.clear();
    WNDCLASS recorder{};
    recorder.lpfnWndProc = recorderProcedure;
    recorder.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    recorder.lpszClassName = "Recorder";
    ASSERT_NE(RegisterClass(&recorder), 0);
}

void UserTest::TearDown()
{
    // Goes before the reset, as it may hold references to the finished test's locals and the reset
    // may still send messages.
    answer = nullptr;
    platform::resetWindowing();
    platform::host::setBackend(nullptr);
    EXPECT_EQ(platform::liveObjects(platform::ObjectKind::Window), 0);
    EXPECT_EQ(platform::liveObjects(platform::ObjectKind::DC), 0);
}

HWND UserTest::popup(int x, int y, int width, int height, DWORD exStyle, DWORD style, HWND owner)
{
    return CreateWindowEx(exStyle, "Recorder", "", style, x, y, width, height, owner, HMENU(), HINSTANCE(), nullptr);
}

HWND UserTest::child(HWND parent, int x, int y, int width, int height, WORD id)
{
    return CreateWindow("recorder", "", WS_CHILD | WS_VISIBLE, x, y, width, height, parent, HMENU(id), HINSTANCE(),
                        nullptr);
}

// Empties the whole log, also of what the filter leaves out.
std::vector<Received> UserTest::take(std::vector<UINT> only)
{
    std::vector<Received> out;
    for (const Received& r : received)
        if (only.empty() || std::find(only.begin(), only.end(), r.message) != only.end())
            out.push_back(r);
    received.clear();
    return out;
}

std::vector<UINT> UserTest::numbers(std::vector<UINT> only)
{
    std::vector<UINT> out;
    for (const Received& r : take(std::move(only)))
        out.push_back(r.message);
    return out;
}

std::vector<MSG> UserTest::drain()
{
    std::vector<MSG> taken;
    MSG message;
    while (PeekMessage(&message, HWND(), 0, 0, PM_REMOVE)) {
        taken.push_back(message);
        DispatchMessage(&message);
    }
    return taken;
}

MSG UserTest::next()
{
    // GetMessage's result is not looked at: a quit comes back as an ordinary WM_QUIT message.
    MSG message{};
    GetMessage(&message, HWND(), 0, 0);
    return message;
}

std::uint32_t pixel(int x, int y)
{
    const platform::Surface& screen = platform::gdi::screenSurface();
    return screen.colour[static_cast<std::size_t>(y * screen.width + x)] & 0xFFFFFF;
}

} // namespace usertest
