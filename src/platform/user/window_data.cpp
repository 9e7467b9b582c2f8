// What can be asked of a window and set on it: geometry, state, relations, text, and the
// values GetWindowLong and GetWindowWord reach.
#include "user/window.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform::user {
namespace {

// Answers calls about a window by looking its record up from the handle; an unknown handle gives
// zero, FALSE or an empty rectangle, or leaves the point alone. Geometry is worked out from the
// tree on each request, text goes through messages so that the window procedure decides, and the
// long and word calls share one bounds-checked path into the extra bytes. EnableWindow also moves
// the focus and sends a message, so handlers can run before it returns.
template <class T>
T readExtra(const Window& window, int offset)
{
    T value{};
    // The sign is tested before the cast: -2 as an unsigned size plus 4 would wrap to 2 and pass.
    // With 4 extra bytes a LONG fits at offset 0, while offset 1 ends at 5 and reads as zero.
    // memcpy allows offsets that are not aligned.
    if (offset >= 0 && static_cast<std::size_t>(offset) + sizeof(T) <= window.extraBytes.size())
        std::memcpy(&value, window.extraBytes.data() + offset, sizeof(T));
    return value;
}

// Returns the value that was there; 0 (and nothing written) outside the extra bytes.
template <class T>
T writeExtra(Window& window, int offset, T value)
{
    T previous = readExtra<T>(window, offset);
    if (offset >= 0 && static_cast<std::size_t>(offset) + sizeof(T) <= window.extraBytes.size())
        std::memcpy(window.extraBytes.data() + offset, &value, sizeof(T));
    return previous;
}

// A window created without WS_CHILD has the desktop as its parent in the tree, so its owner is
// given instead, or null.
HWND parentOrOwner(const Window& window) { return (window.style & WS_CHILD) ? window.parent : window.owner; }

POINT offsetBy(POINT point, int dx, int dy)
{
    // Coordinates are cut to 16 bits: 32760 + 10 comes out as -32766.
    return POINT{static_cast<std::int16_t>(point.x + dx), static_cast<std::int16_t>(point.y + dy)};
}

} // namespace
} // namespace platform::user

using namespace platform::user;

void GetWindowRect(HWND handle, RECT* rect)
{
    const Window* window = findWindow(handle);
    if (rect)
        *rect = window ? platform::gdi::toRECT(windowScreenBox(*window)) : RECT{};
}

void GetClientRect(HWND handle, RECT* rect)
{
    const Window* window = findWindow(handle);
    if (rect)
        *rect = window ? platform::gdi::toRECT(clientBox(*window)) : RECT{};
}

void ClientToScreen(HWND handle, POINT* point)
{
    if (const Window* window = findWindow(handle); window && point)
        *point = offsetBy(*point, clientScreenBox(*window).left, clientScreenBox(*window).top);
}

void ScreenToClient(HWND handle, POINT* point)
{
    if (const Window* window = findWindow(handle); window && point)
        *point = offsetBy(*point, -clientScreenBox(*window).left, -clientScreenBox(*window).top);
}

BOOL IsWindow(HWND handle) { return findWindow(handle) ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND handle)
{
    const Window* window = findWindow(handle);
    return window && isVisibleOnScreen(*window) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND handle)
{
    const Window* window = findWindow(handle);
    return window && !(window->style & WS_DISABLED) ? TRUE : FALSE;
}

// isAncestor would match a null parent with the desktop's own null parent, hence the test before
// it.
BOOL IsChild(HWND parent, HWND handle) { return parent && isAncestor(parent, handle) ? TRUE : FALSE; }

BOOL EnableWindow(HWND handle, BOOL enable)
{
    Window* window = findWindow(handle);
    if (!window)
        return FALSE;
    bool wasDisabled = (window->style & WS_DISABLED) != 0;
    // Already in the wanted state, so nothing is sent. Enabling an enabled window compares false
    // with false and returns FALSE.
    if (wasDisabled == !enable)
        return wasDisabled ? TRUE : FALSE;
    window->style = enable ? window->style & ~WS_DISABLED : window->style | WS_DISABLED;
    // The style is changed by now, so handlers run from the calls below see the new state. Neither
    // a disabled window nor one inside it may keep the focus.
    HWND focus = GetFocus();
    if (!enable && focus && (focus == handle || isAncestor(handle, focus)))
        SetFocus(HWND());
    SendMessage(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

HWND GetParent(HWND handle)
{
    const Window* window = findWindow(handle);
    return window ? parentOrOwner(*window) : HWND();
}

HWND GetDesktopWindow() { return desktop().handle; }

void SetWindowText(HWND handle, LPCSTR text) { SendMessage(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)); }

int GetWindowText(HWND handle, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // Leaves the caller an empty string if no handler writes to the buffer.
    buffer[0] = '\0';
    return static_cast<int>(
        SendMessage(handle, WM_GETTEXT, static_cast<WPARAM>(std::min(size, 0xFFFF)), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND handle) { return static_cast<int>(SendMessage(handle, WM_GETTEXTLENGTH, 0, 0)); }

LONG GetWindowLong(HWND handle, int index)
{
    const Window* window = findWindow(handle);
    if (!window)
        return 0;
    switch (index) {
    case GWL_STYLE: return static_cast<LONG>(window->style);
    case GWL_EXSTYLE: return static_cast<LONG>(window->exStyle);
    // The procedure cannot be had as a number; SetWindowLong likewise leaves it unchanged and
    // gives zero.
    case GWL_WNDPROC: return 0;
    }
    return readExtra<LONG>(*window, index);
}

LONG SetWindowLong(HWND handle, int index, LONG value)
{
    Window* window = findWindow(handle);
    if (!window)
        return 0;
    switch (index) {
    // Just swaps the bits: nothing is sent or repainted here. In the same way a changed
    // WS_EX_TOPMOST does not move the window among its siblings.
    case GWL_STYLE: return static_cast<LONG>(std::exchange(window->style, static_cast<DWORD>(value)));
    case GWL_EXSTYLE: return static_cast<LONG>(std::exchange(window->exStyle, static_cast<DWORD>(value)));
    case GWL_WNDPROC: return 0;
    }
    return writeExtra<LONG>(*window, index, value);
}

WORD GetWindowWord(HWND handle, int index)
{
    const Window* window = findWindow(handle);
    if (!window)
        return 0;
    switch (index) {
    case GWW_HINSTANCE: return window->instance.value();
    case GWW_HWNDPARENT: return parentOrOwner(*window).value();
    case GWW_ID: return window->id;
    }
    return readExtra<WORD>(*window, index);
}

WORD SetWindowWord(HWND handle, int index, WORD value)
{
    Window* window = findWindow(handle);
    if (!window)
        return 0;
    switch (index) {
    case GWW_ID: return std::exchange(window->id, value);
    case GWW_HINSTANCE: return std::exchange(window->instance, HINSTANCE(value)).value();
    // The tree stays as it is: a new parent would also need the children lists of both parents
    // changed.
    case GWW_HWNDPARENT: return 0;
    }
    return writeExtra<WORD>(*window, index, value);
}
