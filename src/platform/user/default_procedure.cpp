// DefWindowProc: the default handling every window procedure passes messages on to.
#include "platform/gdi.h"
#include "user/chrome.h"
#include "user/input.h"
#include "user/menu.h"
#include "user/window.h"
#include "user/window_move.h"

#include <algorithm>
#include <cstring>

namespace platform::user {
namespace {

// A class background is a brush, or a system colour index + 1.
bool eraseBackground(const Window& window, HDC dc)
{
    HBRUSH brush = window.windowClass ? window.windowClass->background : HBRUSH();
    if (!brush)
        return false;
    RECT client = gdi::toRECT(clientBox(window));
    if (handles().find(brush.value(), ObjectKind::Brush))
        return FillRect(dc, &client, brush) != 0;
    if (brush.value() > COLOR_BTNHIGHLIGHT + 1)
        return false;
    HBRUSH colour = CreateSolidBrush(GetSysColor(brush.value() - 1));
    bool filled = colour && FillRect(dc, &client, colour) != 0;
    DeleteObject(colour);
    return filled;
}

LRESULT copyText(const Window& window, WPARAM size, LPARAM buffer)
{
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0)
        return 0;
    std::size_t length = std::min<std::size_t>(window.text.size(), size - 1u);
    std::memcpy(out, window.text.data(), length);
    out[length] = '\0';
    return static_cast<LRESULT>(length);
}

void setText(Window& window, LPARAM text)
{
    const char* in = reinterpret_cast<const char*>(text);
    window.text = in ? in : "";
}

// A child asks its parent first; then the class cursor is shown over the client area.
LRESULT setCursorFor(const Window& window, WPARAM wParam, LPARAM lParam)
{
    if ((window.style & WS_CHILD) && SendMessage(window.parent, WM_SETCURSOR, wParam, lParam))
        return TRUE;
    HCURSOR cursor = window.windowClass ? window.windowClass->cursor : HCURSOR();
    if (LOWORD(static_cast<DWORD>(lParam)) != HTCLIENT || !cursor)
        return FALSE;
    SetCursor(cursor);
    return TRUE;
}

bool altHeld(LPARAM lParam) { return (static_cast<DWORD>(lParam) & (1u << 29)) != 0; }

POINT pointOf(LPARAM lParam)
{
    return POINT{static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                 static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
}

// Alt+F4 closes the top-level window; Alt+Esc and Shift+Alt+Esc switch to the next window and
// back; F10 selects the menu bar.
LRESULT systemKey(Window& window, WPARAM vk, LPARAM lParam)
{
    HWND top = topLevelOf(window).handle;
    if (vk == VK_F10 && !altHeld(lParam)) {
        SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
        return 0;
    }
    if (!altHeld(lParam))
        return 0;
    if (vk == VK_F4)
        SendMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
    else if (vk == VK_ESCAPE)
        SendMessage(top, WM_SYSCOMMAND, keyIsDown(VK_SHIFT) ? SC_PREVWINDOW : SC_NEXTWINDOW, 0);
    return 0;
}

// The next top-level window that can take the activation, after the active one in the
// z-order (backwards: the bottom-most one), wrapping around.
HWND switchTarget(bool backwards)
{
    std::vector<HWND> order = desktop().children;
    if (backwards)
        std::reverse(order.begin(), order.end());
    auto eligible = [](HWND candidate) {
        const Window* record = findWindow(candidate);
        return record && (record->style & WS_VISIBLE) && !(record->style & WS_DISABLED);
    };
    auto at = std::find(order.begin(), order.end(), GetActiveWindow());
    std::size_t start = at == order.end() ? 0 : std::size_t(at - order.begin()) + 1;
    for (std::size_t step = 0; step < order.size(); ++step) {
        HWND candidate = order[(start + step) % order.size()];
        if (eligible(candidate) && candidate != GetActiveWindow())
            return candidate;
    }
    return HWND();
}

// A press on the frame: the caption moves the window, a sizing frame sizes it, the system-menu
// box and the menu bar open their menus.
LRESULT frameButtonDown(Window& window, WPARAM hit, LPARAM lParam)
{
    if (!isTopLevel(window))
        return 0;
    bool sizing = hit >= HTLEFT && hit <= HTBOTTOMRIGHT && (window.style & WS_THICKFRAME);
    if (hit == HTCAPTION || sizing)
        trackOutline(window.handle, static_cast<int>(hit), pointOf(lParam));
    else if (hit == HTSYSMENU || hit == HTMENU)
        SendMessage(window.handle, WM_SYSCOMMAND, SC_MOUSEMENU + hit, lParam);
    return 0;
}

// The commands a window did not handle itself: close, move and size, the menus, and switching
// between windows. The task list and hot keys have nothing to show on this desktop.
LRESULT systemCommand(Window& window, WPARAM command, LPARAM lParam)
{
    switch (command & 0xFFF0) {
    case SC_CLOSE: PostMessage(window.handle, WM_CLOSE, 0, 0); break;
    case SC_MOVE: trackOutline(window.handle, HTCAPTION, std::nullopt); break;
    case SC_SIZE:
        if (window.style & WS_THICKFRAME)
            trackOutline(window.handle, HTBOTTOMRIGHT, std::nullopt);
        break;
    case SC_KEYMENU: trackMenuFromKey(window.handle, static_cast<char>(lParam)); break;
    case SC_MOUSEMENU: trackMenuFromMouse(window.handle, pointOf(lParam)); break;
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW:
        if (HWND next = switchTarget((command & 0xFFF0) == SC_PREVWINDOW))
            SetActiveWindow(next);
        break;
    }
    return 0;
}

LRESULT paint(HWND handle)
{
    PAINTSTRUCT paint;
    BeginPaint(handle, &paint);
    EndPaint(handle, &paint);
    return 0;
}

} // namespace
} // namespace platform::user

using namespace platform::user;

LRESULT DefWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* window = findWindow(handle);
    if (!window)
        return 0;
    switch (message) {
    case WM_NCCREATE:
        if (const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam))
            setText(*window, reinterpret_cast<LPARAM>(create->lpszName));
        return TRUE;
    case WM_CLOSE: DestroyWindow(handle); return 0;
    case WM_SYSCOMMAND: return systemCommand(*window, wParam, lParam);
    case WM_SYSKEYDOWN: return systemKey(*window, wParam, lParam);
    // Alt with a character opens the menu of that mnemonic, Alt+Space the system menu; Alt+Esc
    // and Alt+Tab are the window switch's.
    case WM_SYSCHAR:
        if (altHeld(lParam) && static_cast<BYTE>(wParam) >= ' ')
            SendMessage(topLevelOf(*window).handle, WM_SYSCOMMAND, SC_KEYMENU, static_cast<BYTE>(wParam));
        return 0;
    case WM_NCLBUTTONDOWN: return frameButtonDown(*window, wParam, lParam);
    case WM_PAINT: return paint(handle);
    case WM_ERASEBKGND: return eraseBackground(*window, HDC(wParam)) ? 1 : 0;
    case WM_SETTEXT: setText(*window, lParam); return TRUE;
    case WM_GETTEXT: return copyText(*window, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(window->text.size());
    case WM_NCACTIVATE:
        window->captionActive = wParam != 0;
        paintChrome(*window);
        return TRUE;
    case WM_NCPAINT: paintChrome(*window); return 0;
    case WM_ACTIVATE:
        if (wParam != WA_INACTIVE)
            SetFocus(handle);
        return 0;
    case WM_MOUSEACTIVATE: return MA_ACTIVATE;
    case WM_SETCURSOR: return setCursorFor(*window, wParam, lParam);
    case WM_NCHITTEST: return hitTest(*window, pointOf(lParam));
    case WM_QUERYENDSESSION: return TRUE;
    }
    return 0;
}
