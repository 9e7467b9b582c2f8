// The program's one message queue. GetMessage and PeekMessage take, in this order: posted
// messages, input turned into messages, WM_PAINT for a window with an update region, then
// WM_TIMER for a due timer; with nothing ready GetMessage waits on the backend until input or
// the next timer. Any code may run its own loop on it (a modal dialog's), nested in another.
#pragma once

#include "platform/user.h"

#include <optional>

namespace platform::user {

struct MessageFilter {
    HWND window; // none: every window
    UINT first = 0;
    UINT last = 0; // first = last = 0: every number

    bool admits(const MSG& message) const;
    bool admitsNumber(UINT number) const;
};

// Input messages wait here, behind the posted ones, until a loop takes them.
void queueInput(const MSG& message);
void dropMessagesOf(HWND window);
// A message the loop takes before any other (the characters TranslateMessage makes).
void queueNext(const MSG& message);
bool quitPosted();
// Hands the rectangles of the screen changed since the last call to the host.
void presentDamage();
void forgetQueue();

} // namespace platform::user
