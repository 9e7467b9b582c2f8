// SetTimer and KillTimer over one list of timers, and the WM_TIMER messages they give.
#include "user/timers.h"

#include "host/host.h"
#include "user/window.h"

#include <algorithm>
#include <vector>

namespace platform::user {
namespace {

struct Timer {
    HWND window;
    UINT id = 0;
    DWORD period = 0;
    TIMERPROC procedure = nullptr;
    DWORD due = 0;
};

// As many as the 16-bit system allowed at once.
constexpr std::size_t maximumTimers = 32;

std::vector<Timer>& timers()
{
    static std::vector<Timer> list;
    return list;
}

bool reached(DWORD now, DWORD due) { return static_cast<std::int32_t>(now - due) >= 0; }

// The first time on the timer's schedule after now. Periods count from when it was set, so a
// late message does not push the next one back; the periods it missed altogether are merged
// into it and skipped, never caught up.
DWORD nextOnSchedule(const Timer& timer, DWORD now)
{
    DWORD late = now - timer.due;
    return timer.due + (late / timer.period + 1) * timer.period;
}

// A timer without a window and without a procedure has nowhere to go.
bool deliverable(const Timer& timer) { return timer.window || timer.procedure; }

UINT unusedThreadTimerId()
{
    UINT id = 1;
    while (std::any_of(timers().begin(), timers().end(), [&](const Timer& t) { return !t.window && t.id == id; }))
        ++id;
    return id;
}

} // namespace

std::optional<MSG> takeDueTimer(HWND filter, bool remove, DWORD now)
{
    Timer* earliest = nullptr;
    for (Timer& timer : timers()) {
        if (!deliverable(timer) || !reached(now, timer.due) || (filter && timer.window != filter))
            continue;
        if (!earliest || static_cast<std::int32_t>(timer.due - earliest->due) < 0)
            earliest = &timer;
    }
    if (!earliest)
        return std::nullopt;
    auto procedure = reinterpret_cast<LPARAM>(earliest->procedure);
    MSG message{earliest->window, WM_TIMER, earliest->id, procedure, now, {}};
    if (remove)
        earliest->due = nextOnSchedule(*earliest, now);
    return message;
}

std::optional<DWORD> nextTimerDue()
{
    std::optional<DWORD> next;
    for (const Timer& timer : timers())
        if (deliverable(timer) && (!next || static_cast<std::int32_t>(timer.due - *next) < 0))
            next = timer.due;
    return next;
}

bool isTimerProcedure(TIMERPROC procedure)
{
    auto calls = [&](const Timer& timer) { return timer.procedure == procedure; };
    return procedure && std::any_of(timers().begin(), timers().end(), calls);
}

void killWindowTimers(HWND window)
{
    std::erase_if(timers(), [&](const Timer& timer) { return timer.window == window; });
}

void forgetTimers() { timers().clear(); }

} // namespace platform::user

using namespace platform::user;

UINT SetTimer(HWND window, UINT id, UINT elapse, TIMERPROC procedure)
{
    if (window && !findWindow(window))
        return 0;
    // The shortest period is a millisecond: a zero period would never let the queue rest.
    DWORD period = std::max<DWORD>(elapse, 1);
    DWORD now = GetCurrentTime();
    auto& list = timers();
    auto same = std::find_if(list.begin(), list.end(),
                             [&](const Timer& t) { return window && t.window == window && t.id == id; });
    if (same != list.end()) {
        *same = Timer{window, id, period, procedure, now + period};
        return id ? id : 1;
    }
    if (list.size() >= maximumTimers)
        return 0;
    UINT assigned = window ? id : unusedThreadTimerId();
    list.push_back(Timer{window, assigned, period, procedure, now + period});
    return window ? (id ? id : 1) : assigned;
}

BOOL KillTimer(HWND window, UINT id)
{
    auto erased = std::erase_if(timers(), [&](const Timer& t) { return t.window == window && t.id == id; });
    return erased ? TRUE : FALSE;
}

DWORD GetCurrentTime() { return platform::host::hasBackend() ? platform::host::backend().now() : 0; }

DWORD GetTickCount() { return GetCurrentTime(); }
