// The full-screen saver window and the default handling of its messages: the input that
// ends the saver, through the password check.
#include "password/password.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "program/int16.h"
#include "shell/saver_proc.h"
#include "shell/saver_shell.h"

#include <cstdlib>

SaverShell saverShell;

namespace {

constexpr char saverClassName[] = "WindowsScreenSaverClass";

LRESULT exitCheck(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (saverShell.closing == 1)
        return 0;
    saverShell.closing = 1;
    if (checkPasswordOnExit(saverShell.window)) {
        PostMessage(window, WM_CLOSE, 0, 0);
        return DefWindowProc(window, message, wParam, lParam);
    }
    saverShell.closing = 0;
    SetFocus(window);
    if (message == WM_MOUSEMOVE)
        saverShell.mouseAnchored = 0;
    return DefWindowProc(window, message, wParam, lParam);
}

// Both a mouse move and the loss of activation (another window came to the front) come here.
// The first of them only records where the cursor is; a later one ends the saver once the
// cursor is more than three pixels from there, so a deactivation with the cursor at rest does not.
LRESULT checkTravelOrDeactivation(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    POINT position;
    GetCursorPos(&position);
    if (saverShell.mouseAnchored == 0) {
        saverShell.mouseAnchor = position;
        saverShell.mouseAnchored = 1;
        return DefWindowProc(window, message, wParam, lParam);
    }
    std::int16_t dx = int16(std::abs(position.x - saverShell.mouseAnchor.x));
    std::int16_t dy = int16(std::abs(position.y - saverShell.mouseAnchor.y));
    std::int16_t distance = int16(dx + dy);
    if (distance > 3)
        return exitCheck(window, message, wParam, lParam);
    return DefWindowProc(window, message, wParam, lParam);
}

// Moves the cursor one pixel up and to the right, or up and to the left where it cannot go
// further right and down.
void nudgeCursor()
{
    POINT p;
    GetCursorPos(&p);
    p.x = int16(p.x + 1);
    p.y = int16(p.y + 1);
    SetCursorPos(p.x, p.y);
    POINT q;
    GetCursorPos(&q);
    if (q.x != p.x && q.y != p.y)
        p.x = int16(p.x - 2);
    p.y = int16(p.y - 2);
    SetCursorPos(p.x, p.y);
}

} // namespace

std::int16_t createSaverWindow(HINSTANCE instance, HINSTANCE previous)
{
    if (previous)
        return 0;

    WNDCLASS saverClass{};
    saverClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;
    saverClass.lpfnWndProc = SCREENSAVERPROC;
    saverClass.cbClsExtra = 0;
    saverClass.cbWndExtra = 0;
    saverClass.hInstance = instance;
    saverClass.hIcon = 0;
    saverClass.hCursor = 0;
    saverClass.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
    saverClass.lpszMenuName = nullptr;
    saverClass.lpszClassName = saverClassName;
    if (!RegisterClass(&saverClass))
        return 0;

    saverShell.window =
        CreateWindowEx(WS_EX_TOPMOST, saverClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                       GetSystemMetrics(SM_CYSCREEN), 0, 0, instance, nullptr);
    return saverShell.window ? 1 : 0;
}

LRESULT defaultSaverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY: PostQuitMessage(0); break;
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
        if (wParam == 0)
            return checkTravelOrDeactivation(window, message, wParam, lParam);
        break;
    case WM_SETCURSOR: SetCursor(0); break;
    case WM_NCACTIVATE:
        if (wParam == 0 && saverShell.closing == 0)
            return 0;
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return exitCheck(window, message, wParam, lParam);
    case WM_SYSCOMMAND:
        if (wParam == SC_SCREENSAVE || wParam == SC_CLOSE)
            return 0;
        break;
    case WM_MOUSEMOVE: return checkTravelOrDeactivation(window, message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: nudgeCursor(); return exitCheck(window, message, wParam, lParam);
    }
    return DefWindowProc(window, message, wParam, lParam);
}

void resetSaverShell() { saverShell = SaverShell{}; }
