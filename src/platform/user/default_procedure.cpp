// DefWindowProc: the default handling every window procedure passes messages on to.
#include "platform/gdi.h"
#include "user/chrome.h"
#include "user/input.h"
#include "user/window.h"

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

// Alt+F4 closes the top-level window; Alt+Esc and Shift+Alt+Esc switch to the next window and back.
LRESULT systemKey(Window& window, WPARAM vk, LPARAM lParam)
{
    if (!(static_cast<DWORD>(lParam) & (1u << 29)))
        return 0;
    HWND top = topLevelOf(window).handle;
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

// The commands a window did not handle itself: close, and switching between windows. The
// task list and hot keys have nothing to show on this desktop.
LRESULT systemCommand(Window& window, WPARAM command)
{
    switch (command & 0xFFF0) {
    case SC_CLOSE: PostMessage(window.handle, WM_CLOSE, 0, 0); break;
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
    case WM_SYSCOMMAND: return systemCommand(*window, wParam);
    case WM_SYSKEYDOWN: return systemKey(*window, wParam, lParam);
    case WM_NCLBUTTONDOWN:
        if (wParam == HTCAPTION && isTopLevel(*window))
            dragByCaption(handle, POINT{static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                                        static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)))});
        return 0;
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
    case WM_NCHITTEST:
        return hitTest(*window, POINT{static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                                      static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)))});
    case WM_QUERYENDSESSION: return TRUE;
    }
    return 0;
}
