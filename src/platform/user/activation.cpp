// Activation and focus: which top-level window takes the keys, which of its windows has the
// focus, and the messages that tell windows when that changes.
#include "user/activation.h"

#include "user/dialog_manager.h"
#include "user/paint.h"

namespace platform::user {
namespace {

// Keeps one active top-level window and one focus window for the program, and sends the messages
// that announce a change of either. Activation changes go through switchActivation, which tells
// the old window, stores the new one, raises it and then tells it; SetFocus activates the
// top-level window first and moves the focus after. Handlers run inside these calls and may
// destroy windows or change the state again, so handles are stored rather than pointers and are
// looked up again after messages.
struct ActivationState {
    HWND active;
    HWND focus;
    bool hostFocused = true;
};

ActivationState& state()
{
    static ActivationState current;
    return current;
}

// How the window that loses activation is told: it may refuse, it is only told, or (being
// destroyed) it hears nothing.
enum class Leaving { MayRefuse, Told, Silent };

LPARAM otherWindow(HWND other) { return MAKELPARAM(other.value(), 0); }

// False only when a MayRefuse window answers WM_NCACTIVATE with zero; it then gets no WM_ACTIVATE,
// and the caller leaves the state as it was.
bool tellLeaving(HWND old, HWND next, Leaving leaving)
{
    if (!findWindow(old) || leaving == Leaving::Silent)
        return true;
    LRESULT allowed = SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    if (leaving == Leaving::MayRefuse && !allowed)
        return false;
    SendMessage(old, WM_ACTIVATE, WA_INACTIVE, otherWindow(next));
    // With no successor the whole program goes inactive, not just this window.
    if (!next)
        SendMessage(old, WM_ACTIVATEAPP, FALSE, 0);
    return true;
}

void tellArriving(HWND next, HWND old, WPARAM how, bool appWasInactive)
{
    if (appWasInactive)
        SendMessage(next, WM_ACTIVATEAPP, TRUE, 0);
    if (findWindow(next))
        SendMessage(next, WM_NCACTIVATE, TRUE, 0);
    if (findWindow(next))
        SendMessage(next, WM_ACTIVATE, how, otherWindow(old));
}

// Repaints only when the order really changed, which takes a copy of the child list from before
// the raise.
void raise(Window& window)
{
    Window* parent = findWindow(window.parent);
    std::vector<HWND> before = parent ? parent->children : std::vector<HWND>{};
    raiseAmongSiblings(window);
    if (parent && parent->children != before)
        invalidateAll(window);
}

bool switchActivation(HWND next, WPARAM how, Leaving leaving)
{
    Window* target = findWindow(next);
    if (next && (!target || !isTopLevel(*target)))
        return false;
    HWND old = findWindow(state().active) ? state().active : HWND();
    if (old == next) {
        if (target)
            raise(*target);
        return true;
    }
    if (!tellLeaving(old, next, leaving))
        return false;
    // Stored before the new window hears of it, so its handlers already see it as active. The
    // lookup is repeated because a handler of the old window may have destroyed the target.
    state().active = next;
    target = findWindow(next);
    if (!target) {
        state().active = HWND();
        // True when clearing was what the caller asked for, false when the target vanished on the
        // way.
        return !next;
    }
    raise(*target);
    // A Silent switch also finds no old window, because moveActivationOff cleared it, yet the
    // program was active all along; WM_ACTIVATEAPP would be wrong there.
    tellArriving(next, old, how, !old && leaving != Leaving::Silent);
    return true;
}

// Where activation goes when a window leaves: its owner, else the top visible enabled window.
HWND successorOf(const Window& leaving)
{
    auto eligible = [&](const Window* window) {
        return window && window != &leaving && !window->destroying && (window->style & WS_VISIBLE) &&
               !(window->style & WS_DISABLED);
    };
    // An owner that is still disabled fails this test, and activation goes to the first eligible
    // desktop child instead.
    if (eligible(findWindow(leaving.owner)) && isTopLevel(*findWindow(leaving.owner)))
        return leaving.owner;
    for (HWND candidate : desktop().children)
        if (eligible(findWindow(candidate)))
            return candidate;
    return HWND();
}

} // namespace

bool activate(HWND next, WPARAM how) { return switchActivation(next, how, Leaving::MayRefuse); }

void moveActivationOff(Window& leaving)
{
    HWND handle = leaving.handle;
    HWND focus = state().focus;
    if (focus && (focus == handle || isAncestor(handle, focus))) {
        // Cleared before the message, so GetFocus inside the handler no longer returns the leaving
        // window.
        state().focus = HWND();
        if (findWindow(focus))
            SendMessage(focus, WM_KILLFOCUS, 0, 0);
    }
    if (state().active != handle)
        return;
    HWND next = successorOf(leaving);
    if (leaving.destroying) {
        state().active = HWND();
        switchActivation(next, WA_ACTIVE, Leaving::Silent);
    } else {
        switchActivation(next, WA_ACTIVE, Leaving::Told);
    }
}

void hostFocusChanged(bool gained)
{
    // A repeated report sends nothing; hostFocused starts true, so neither does a first report of
    // gaining.
    if (state().hostFocused == gained)
        return;
    state().hostFocused = gained;
    // The active window stays recorded while the host is unfocused, so regaining the focus tells
    // the same window.
    HWND active = state().active;
    // A handler may destroy the window (the program can end on losing the focus).
    auto tell = [active](UINT message, WPARAM wParam) {
        if (findWindow(active))
            SendMessage(active, message, wParam, 0);
    };
    if (gained) {
        tell(WM_ACTIVATEAPP, TRUE);
        tell(WM_NCACTIVATE, TRUE);
        tell(WM_ACTIVATE, WA_ACTIVE);
    } else {
        tell(WM_NCACTIVATE, FALSE);
        tell(WM_ACTIVATE, WA_INACTIVE);
        tell(WM_ACTIVATEAPP, FALSE);
    }
}

void forgetActivation() { state() = ActivationState{}; }

} // namespace platform::user

using namespace platform::user;

HWND GetActiveWindow() { return findWindow(state().active) ? state().active : HWND(); }

HWND SetActiveWindow(HWND window)
{
    HWND old = GetActiveWindow();
    Window* record = findWindow(window);
    if (!record || !isTopLevel(*record) || (record->style & WS_DISABLED))
        return HWND();
    return activate(window, WA_ACTIVE) ? old : HWND();
}

HWND GetFocus() { return findWindow(state().focus) ? state().focus : HWND(); }

HWND SetFocus(HWND window)
{
    HWND old = GetFocus();
    Window* record = findWindow(window);
    if (window && (!record || isDesktop(window)))
        return HWND();
    if (record) {
        Window& top = topLevelOf(*record);
        if (deferFocus(top, window))
            return old;
        if (top.handle != GetActiveWindow() && !activate(top.handle, WA_ACTIVE))
            return HWND();
    }
    // Read again, since handlers run by the activation may have moved the focus themselves,
    // perhaps already to this window.
    old = GetFocus();
    if (old == window)
        return old;
    state().focus = window;
    if (findWindow(old))
        SendMessage(old, WM_KILLFOCUS, window.value(), 0);
    if (findWindow(window))
        SendMessage(window, WM_SETFOCUS, old.value(), 0);
    dialogFocusChanged(old, window);
    return old;
}
