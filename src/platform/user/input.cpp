// The conversion of host input into messages, and TranslateMessage's characters.
#include "user/input.h"

#include "user/activation.h"
#include "user/cursor.h"
#include "user/dialog_manager.h"
#include "user/menu.h"
#include "user/message_queue.h"
#include "user/window.h"
#include "user/window_move.h"

#include <array>
#include <optional>

namespace platform::user {
namespace {

using Kind = host::InputEvent::Kind;

struct InputState {
    std::array<bool, 256> keys{};
    WPARAM buttons = 0; // MK_ flags of the buttons held
    HWND capture;       // takes every mouse message while set
};

InputState& state()
{
    static InputState current;
    return current;
}

// The window that takes keys: the focus, else the active window.
HWND keyTarget()
{
    HWND focus = GetFocus();
    return focus ? focus : GetActiveWindow();
}

void deliverKey(const host::InputEvent& event)
{
    auto vk = static_cast<std::uint8_t>(event.vk & 0xFF);
    bool down = event.kind != Kind::KeyUp;
    bool wasDown = state().keys[vk];
    state().keys[vk] = down;
    // The layer's own key state decides, whatever the host said: a key with Alt held (and not
    // Ctrl) is a system key, as is Alt itself, down and up, and F10, the menu bar's key.
    bool altHeld = state().keys[VK_MENU] || vk == VK_MENU;
    bool system = event.kind == Kind::SysKeyDown || (altHeld && !state().keys[VK_CONTROL]) || vk == VK_F10;
    UINT number = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // Repeat count 1; bit 29 the Alt key; bit 30 the key was down before; bit 31 released.
    DWORD flags = 1u | (system && (altHeld || event.kind == Kind::SysKeyDown) ? 1u << 29 : 0u) |
                  (wasDown ? 1u << 30 : 0u) | (down ? 0u : 1u << 31);
    HWND target = keyTarget();
    // Ctrl+Esc is the system's key for the task list: the active window gets the command.
    if (down && vk == VK_ESCAPE && state().keys[VK_CONTROL] && GetActiveWindow()) {
        queueInput(MSG{GetActiveWindow(), WM_SYSCOMMAND, SC_TASKLIST, 0, GetCurrentTime(), cursorPosition()});
        return;
    }
    if (target)
        queueInput(MSG{target, number, static_cast<WPARAM>(vk), static_cast<LPARAM>(static_cast<LONG>(flags)),
                       GetCurrentTime(), cursorPosition()});
}

WPARAM buttonFlag(host::MouseButton button)
{
    switch (button) {
    case host::MouseButton::Left: return MK_LBUTTON;
    case host::MouseButton::Right: return MK_RBUTTON;
    case host::MouseButton::Middle: return MK_MBUTTON;
    }
    return 0;
}

UINT mouseMessage(const host::InputEvent& event)
{
    if (event.kind == Kind::MouseMove)
        return WM_MOUSEMOVE;
    bool down = event.kind == Kind::ButtonDown;
    switch (event.button) {
    case host::MouseButton::Left: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case host::MouseButton::Right: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case host::MouseButton::Middle: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    }
    return WM_MOUSEMOVE;
}

bool contains(const Box& box, POINT point)
{
    return point.x >= box.left && point.x < box.right && point.y >= box.top && point.y < box.bottom;
}

// The deepest visible window under the point; the desktop when no other is there.
Window& windowAt(POINT point)
{
    Window* node = &desktop();
    for (;;) {
        Window* hit = nullptr;
        for (HWND child : node->children) {
            Window* record = findWindow(child);
            if (record && (record->style & WS_VISIBLE) && contains(windowScreenBox(*record), point)) {
                hit = record;
                break;
            }
        }
        if (!hit)
            return *node;
        node = hit;
        if (!contains(clientScreenBox(*node), point))
            return *node;
    }
}

// A click on a window of an inactive top-level window activates it first, unless it declines.
bool clickActivates(Window& topLevel, UINT number)
{
    if (topLevel.handle == GetActiveWindow())
        return true;
    HWND handle = topLevel.handle;
    LRESULT answer = SendMessage(handle, WM_MOUSEACTIVATE, handle.value(), MAKELPARAM(HTCLIENT, number));
    if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT)
        activate(handle, WA_CLICKACTIVE);
    return answer != MA_ACTIVATEANDEAT;
}

void queueMouse(Window& target, UINT number, POINT point)
{
    Box client = clientScreenBox(target);
    LPARAM where = MAKELPARAM(static_cast<WORD>(point.x - client.left), static_cast<WORD>(point.y - client.top));
    queueInput(MSG{target.handle, number, state().buttons, where, GetCurrentTime(), point});
}

void deliverMouse(const host::InputEvent& event)
{
    moveCursorTo(event.x, event.y);
    if (event.kind == Kind::ButtonDown)
        state().buttons |= buttonFlag(event.button);
    else if (event.kind == Kind::ButtonUp)
        state().buttons &= static_cast<WPARAM>(~buttonFlag(event.button));
    POINT point = cursorPosition();
    if (Window* captured = findWindow(state().capture)) {
        queueMouse(*captured, mouseMessage(event), point);
        return;
    }
    Window& target = windowAt(point);
    Window& topLevel = topLevelOf(target);
    if (isDesktop(target.handle) || (target.style & WS_DISABLED) || (topLevel.style & WS_DISABLED))
        return;
    HWND handle = target.handle;
    UINT number = mouseMessage(event);
    auto hit = static_cast<WORD>(
        SendMessage(handle, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y))));
    if (!findWindow(handle) || (event.kind == Kind::ButtonDown && !clickActivates(topLevel, number)))
        return;
    if (findWindow(handle))
        SendMessage(handle, WM_SETCURSOR, handle.value(), MAKELPARAM(hit, number));
    Window* record = findWindow(handle);
    if (!record)
        return;
    if (hit == HTCLIENT)
        queueMouse(*record, number, point);
    else // the frame: WM_NCMOUSEMOVE to WM_NCMBUTTONDBLCLK, with the hit code and the screen point
        queueInput(MSG{handle, static_cast<UINT>(number - WM_MOUSEFIRST + WM_NCMOUSEMOVE), hit,
                       MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)), GetCurrentTime(), point});
}

// A menu open or a window being moved ends without effect when the host window goes away
// or loses the focus, before anything else hears of it.
void cancelModes()
{
    bool menuCancelled = cancelMenu(); // both are ended, whichever was on
    bool outlineCancelled = cancelOutline();
    if (menuCancelled || outlineCancelled)
        PostMessage(HWND(), WM_NULL, 0, 0); // wakes their loop
}

void endProgram()
{
    platform::destroyTopLevelWindows();
    if (!quitPosted())
        PostQuitMessage(0);
}

// The character a key gives on a plain US layout, if any.
std::optional<char> characterOf(int vk, bool shift, bool control)
{
    static constexpr char digitsShifted[] = ")!@#$%^&*(";
    static constexpr char punctuation[] = ";=,-./`"; // 0xBA to 0xC0
    static constexpr char punctuationShifted[] = ":+<_>?~";
    static constexpr char brackets[] = "[\\]'"; // 0xDB to 0xDE
    static constexpr char bracketsShifted[] = "{|}\"";
    if (vk >= 'A' && vk <= 'Z')
        return static_cast<char>(control ? vk - 'A' + 1 : shift ? vk : vk - 'A' + 'a');
    if (control)
        return std::nullopt;
    if (vk >= '0' && vk <= '9')
        return shift ? digitsShifted[vk - '0'] : static_cast<char>(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return static_cast<char>('0' + vk - VK_NUMPAD0);
    if (vk >= 0xBA && vk <= 0xC0)
        return (shift ? punctuationShifted : punctuation)[vk - 0xBA];
    if (vk >= 0xDB && vk <= 0xDE)
        return (shift ? bracketsShifted : brackets)[vk - 0xDB];
    switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return '\x1B';
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    }
    return std::nullopt;
}

} // namespace

void deliverInput(const host::InputEvent& event)
{
    switch (event.kind) {
    case Kind::KeyDown:
    case Kind::SysKeyDown:
    case Kind::KeyUp: deliverKey(event); break;
    case Kind::MouseMove:
    case Kind::ButtonDown:
    case Kind::ButtonUp: deliverMouse(event); break;
    case Kind::FocusIn: hostFocusChanged(true); break;
    case Kind::FocusOut:
        cancelModes();
        hostFocusChanged(false);
        break;
    case Kind::CloseRequest:
        cancelModes();
        // Closing the host window cancels the dialogs, as Cancel in each would.
        if (cancelOpenDialogs())
            break;
        if (HWND active = GetActiveWindow())
            queueInput(MSG{active, WM_SYSCOMMAND, SC_CLOSE, 0, GetCurrentTime(), cursorPosition()});
        break;
    case Kind::Expose: InvalidateRect(HWND(), nullptr, TRUE); break;
    case Kind::Quit: endProgram(); break;
    }
}

bool keyIsDown(int vk) { return vk >= 0 && vk < 256 && state().keys[static_cast<std::size_t>(vk)]; }

void forgetInputState() { state() = InputState{}; }

} // namespace platform::user

using namespace platform::user;

HWND SetCapture(HWND window)
{
    HWND previous = GetCapture();
    state().capture = findWindow(window) ? window : HWND();
    return previous;
}

void ReleaseCapture() { state().capture = HWND(); }

HWND GetCapture() { return findWindow(state().capture) ? state().capture : HWND(); }

BOOL TranslateMessage(const MSG* message)
{
    if (!message || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN))
        return FALSE;
    std::optional<char> character = characterOf(message->wParam, keyIsDown(VK_SHIFT), keyIsDown(VK_CONTROL));
    if (!character)
        return FALSE;
    UINT number = message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    queueNext(MSG{message->hwnd, number, static_cast<BYTE>(*character), message->lParam, message->time, message->pt});
    return TRUE;
}
