// Timers: each falls due every period from when it was set; a late one gives one message when
// the queue gets to it and is never caught up, and its next stays on the schedule.
#pragma once

#include "platform/user.h"

#include <optional>

namespace platform::user {

// The WM_TIMER of the earliest due timer the filter lets through, its next due time the next
// on its schedule when it is removed.
std::optional<MSG> takeDueTimer(HWND filter, bool remove, DWORD now);
// The earliest time a timer falls due, none without timers.
std::optional<DWORD> nextTimerDue();

// Whether a live timer calls this procedure (DispatchMessage calls no other from a WM_TIMER).
bool isTimerProcedure(TIMERPROC procedure);
void killWindowTimers(HWND window);
void forgetTimers();

} // namespace platform::user
