// SendMessage, CallWindowProc and DispatchMessage: a message reaches its window's procedure
// (or its timer's), and the host sees the screen and hears of every timer message handled.
#include "host/host.h"
#include "platform/trace.h"
#include "user/message_queue.h"
#include "user/timers.h"
#include "user/window.h"

using namespace platform::user;

// The procedure is taken from the record before the call and the record is not touched afterwards,
// so the procedure may destroy its own window. An unknown window gives 0.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const Window* record = findWindow(window);
    WNDPROC procedure = record ? record->procedure : nullptr;
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

LONG DispatchMessage(const MSG* message)
{
    if (!message)
        return 0;
    LONG result = 0;
    // The cast alone does nothing; isTimerProcedure must recognise the value before it is called,
    // since lParam can hold anything. When a timer procedure runs, the result stays 0.
    auto timerProcedure = reinterpret_cast<TIMERPROC>(message->lParam);
    if (message->message == WM_TIMER && isTimerProcedure(timerProcedure))
        timerProcedure(message->hwnd, WM_TIMER, message->wParam, GetTickCount());
    else
        result = SendMessage(message->hwnd, message->message, message->wParam, message->lParam);
    // This runs after the handler has returned, and the damage is presented before the host is
    // told, so the host finds the timer's drawing already on the screen.
    if (message->message == WM_TIMER && platform::host::hasBackend()) {
        presentDamage();
        platform::host::Backend& host = platform::host::backend();
        host.afterTimerMessage(host.readsTrace() ? platform::layerTraceRecord() : platform::TraceRecord{});
    }
    return result;
}
