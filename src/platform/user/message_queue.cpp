// GetMessage, PeekMessage and the queue behind them: posted messages, the quit request and
// converted input, with WM_PAINT and WM_TIMER made when the queue gets to them.
#include "user/message_queue.h"

#include "gdi/display.h"
#include "host/host.h"
#include "user/caret.h"
#include "user/cursor.h"
#include "user/input.h"
#include "user/paint.h"
#include "user/timers.h"
#include "user/window.h"

#include <deque>

namespace platform::user {
namespace {

// Far beyond what the program posts; a runaway poster gets FALSE instead of all memory.
constexpr std::size_t maximumPosted = 4096;

// Quit is a flag and not a queued message, so it can wait until the posted messages are taken, and
// asking twice still gives one WM_QUIT.
struct Queue {
    std::deque<MSG> posted;
    std::deque<MSG> input;
    bool quit = false;
    WPARAM quitCode = 0;
};

Queue& queue()
{
    static Queue current;
    return current;
}

// Time and cursor position are those of this call: the moment of posting for a posted message, the
// moment of taking for WM_QUIT and WM_PAINT.
MSG stamped(HWND window, UINT number, WPARAM wParam, LPARAM lParam)
{
    return MSG{window, number, wParam, lParam, GetCurrentTime(), cursorPosition()};
}

// Takes the oldest message the filter admits; those it passes over keep their place.
std::optional<MSG> takeFrom(std::deque<MSG>& messages, const MessageFilter& filter, bool remove)
{
    for (auto at = messages.begin(); at != messages.end(); ++at) {
        if (!filter.admits(*at))
            continue;
        // Copied first, because erasing destroys the element and invalidates the iterator.
        MSG message = *at;
        if (remove)
            messages.erase(at);
        return message;
    }
    return std::nullopt;
}

std::optional<MSG> takeQueued(const MessageFilter& filter, bool remove)
{
    Queue& q = queue();
    if (auto message = takeFrom(q.posted, filter, remove))
        return message;
    // The filter's window plays no part here. While quit is set and its number admitted, input is
    // not reached; a peek leaves the flag set.
    if (q.quit && filter.admitsNumber(WM_QUIT)) {
        if (remove)
            q.quit = false;
        return stamped(HWND(), WM_QUIT, q.quitCode, 0);
    }
    return takeFrom(q.input, filter, remove);
}

// Takes one input event the backend has ready, without waiting.
bool pollInput()
{
    if (!host::hasBackend())
        return false;
    // A deadline of now makes the wait return at once.
    std::optional<host::InputEvent> event = host::backend().wait(host::backend().now());
    if (event)
        deliverInput(*event);
    // True means an event was taken, even if no message came of it, so the caller looks through
    // the queue again.
    return event.has_value();
}

// There is no remove flag because nothing is stored: a window is reported again and again until
// its update region is empty and its frame is no longer stale.
std::optional<MSG> takePaint(const MessageFilter& filter)
{
    if (!filter.admitsNumber(WM_PAINT))
        return std::nullopt;
    // The desktop paints itself; no loop of the program ever sees its messages.
    while (std::optional<HWND> window = windowNeedingPaint(filter.window)) {
        if (!isDesktop(*window))
            return stamped(*window, WM_PAINT, 0, 0);
        // The loop ends only because this paint leaves the desktop with nothing more to paint.
        SendMessage(*window, WM_PAINT, 0, 0);
    }
    return std::nullopt;
}

std::optional<MSG> takeReady(const MessageFilter& filter, bool remove)
{
    blinkCaretIfDue(GetCurrentTime());
    // Input is polled one event at a time, and only when no queued message fits. Painting and
    // timers therefore wait until the backend has no more events.
    do {
        if (auto message = takeQueued(filter, remove))
            return message;
    } while (pollInput());
    if (auto message = takePaint(filter))
        return message;
    if (!filter.admitsNumber(WM_TIMER))
        return std::nullopt;
    std::optional<MSG> timer = takeDueTimer(filter.window, remove, GetCurrentTime());
    if (timer)
        timer->pt = cursorPosition();
    return timer;
}

// Shows what changed, then sleeps until input arrives or the next timer falls due.
void waitForMore()
{
    // Must come before the wait, or finished drawing would stay unseen for as long as the loop
    // sleeps.
    presentDamage();
    std::optional<DWORD> due = nextTimerDue();
    // The signed difference keeps the order right when the tick count wraps: a blink at 0x10
    // against a timer at 0xFFFFFFF0 gives +32, so the timer stays first.
    if (std::optional<DWORD> blink = nextCaretBlink(); blink && (!due || std::int32_t(*blink - *due) < 0))
        due = blink;
    if (std::optional<host::InputEvent> event = host::backend().wait(due))
        deliverInput(*event);
}

} // namespace

void presentDamage()
{
    // Returns before the damage is taken, so it stays recorded.
    if (!host::hasBackend())
        return;
    static std::vector<RECT> changed;
    gdi::takeDamage(changed);
    if (!changed.empty())
        host::backend().present(gdi::screenSurface(), changed);
}

bool MessageFilter::admitsNumber(UINT number) const
{
    // The range includes both ends; one with first above last, such as 5 and 0, admits nothing.
    return (first == 0 && last == 0) || (number >= first && number <= last);
}

bool MessageFilter::admits(const MSG& message) const
{
    // The window must match exactly: a filter for a parent does not admit its children's messages.
    return (!window || message.hwnd == window) && admitsNumber(message.message);
}

void queueInput(const MSG& message) { queue().input.push_back(message); }

// Two calls in a row come out in reverse order, the later one first.
void queueNext(const MSG& message) { queue().posted.push_front(message); }

bool quitPosted() { return queue().quit; }

// Must cover both queues, so that no loop is handed a message for a window that is gone.
void dropMessagesOf(HWND window)
{
    std::erase_if(queue().posted, [&](const MSG& message) { return message.hwnd == window; });
    std::erase_if(queue().input, [&](const MSG& message) { return message.hwnd == window; });
}

void forgetQueue() { queue() = Queue{}; }

} // namespace platform::user

using namespace platform::user;

BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last)
{
    MessageFilter filter{window, first, last};
    for (;;) {
        std::optional<MSG> ready = takeReady(filter, true);
        // Without a backend nothing can ever arrive: the loop is told to end.
        if (!ready && !platform::host::hasBackend())
            ready = stamped(HWND(), WM_QUIT, 0, 0);
        if (ready) {
            // With a null pointer the message is still removed from the queue, but its contents
            // are lost.
            if (message)
                *message = *ready;
            return ready->message == WM_QUIT ? FALSE : TRUE;
        }
        waitForMore();
    }
}

BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT options)
{
    std::optional<MSG> ready = takeReady(MessageFilter{window, first, last}, (options & PM_REMOVE) != 0);
    if (!ready) {
        // A program that loops on PeekMessage may never reach waitForMore, so its drawing is shown
        // here.
        presentDamage();
        return FALSE;
    }
    if (message)
        *message = *ready;
    return TRUE;
}

void WaitMessage()
{
    // Waits once at most, so it can return after an event that made no message.
    if (!takeReady(MessageFilter{}, false) && platform::host::hasBackend())
        waitForMore();
}

BOOL PostMessage(HWND window, UINT number, WPARAM wParam, LPARAM lParam)
{
    // No window at all is allowed, an unknown one is refused. Messages put in by queueNext count
    // towards the limit too.
    if ((window && !findWindow(window)) || queue().posted.size() >= maximumPosted)
        return FALSE;
    queue().posted.push_back(stamped(window, number, wParam, lParam));
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    // Nothing is queued: takeQueued makes the message later. A second call before then replaces
    // the code, so 3 followed by 5 gives 5.
    queue().quit = true;
    queue().quitCode = static_cast<WPARAM>(exitCode);
}
