// The windowing service: window classes and windows on the one virtual screen, the message
// queue and loop, timers, painting, focus and activation, the cursor and message-filter hooks.
#pragma once

#include "platform/types.h"
#include "platform/user_messages.h"

using ATOM = WORD;

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
using TIMERPROC = void (*)(HWND window, UINT message, UINT id, DWORD time);
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);
// What SetWindowsHook returns: the hook that was installed before, to be passed on to.
using HHOOK = HOOKPROC;

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    // A brush handle, or a system colour index + 1.
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

// WM_NCCREATE and WM_CREATE carry a pointer to this in lParam.
struct CREATESTRUCT {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    std::int16_t cy;
    std::int16_t cx;
    std::int16_t y;
    std::int16_t x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};

// Window classes and windows.
ATOM RegisterClass(const WNDCLASS* windowClass);
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height, HWND parent,
                  HMENU menu, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND window);
// Returns whether the window was visible before.
BOOL ShowWindow(HWND window, int command);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
void GetWindowRect(HWND window, RECT* rect);
void GetClientRect(HWND window, RECT* rect);
void ClientToScreen(HWND window, POINT* point);
void ScreenToClient(HWND window, POINT* point);
BOOL IsWindow(HWND window);
BOOL IsWindowVisible(HWND window);
BOOL IsWindowEnabled(HWND window);
BOOL IsChild(HWND parent, HWND window);
// Returns nonzero when the window was disabled before.
BOOL EnableWindow(HWND window, BOOL enable);
// The parent of a child window, the owner of a popup.
HWND GetParent(HWND window);
HWND GetDesktopWindow();
void SetWindowText(HWND window, LPCSTR text);
int GetWindowText(HWND window, LPSTR buffer, int size);
int GetWindowTextLength(HWND window);
// GWL_STYLE, GWL_EXSTYLE or a byte offset into the window's extra bytes. A window procedure
// does not fit in a LONG here: GWL_WNDPROC gives 0.
LONG GetWindowLong(HWND window, int index);
LONG SetWindowLong(HWND window, int index, LONG value);
// GWW_HINSTANCE, GWW_HWNDPARENT, GWW_ID or a byte offset into the extra bytes.
WORD GetWindowWord(HWND window, int index);
WORD SetWindowWord(HWND window, int index, WORD value);

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Messages. A window filter of 0 takes messages of every window; first = last = 0 any number.
BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last);
BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT options);
void WaitMessage();
BOOL TranslateMessage(const MSG* message);
LONG DispatchMessage(const MSG* message);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// 0xC000 to 0xFFFF; the same name (without regard to case) gives the same number; 0 on failure.
UINT RegisterWindowMessage(LPCSTR name);
// Runs the message-filter hooks on a message of a modal loop; TRUE when a hook consumed it.
BOOL CallMsgFilter(MSG* message, int code);

// Timers. A late timer gives one message; its next one falls due a period after that.
UINT SetTimer(HWND window, UINT id, UINT elapse, TIMERPROC procedure);
BOOL KillTimer(HWND window, UINT id);
DWORD GetCurrentTime();
DWORD GetTickCount();

// Painting.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
void EndPaint(HWND window, const PAINTSTRUCT* paint);
void InvalidateRect(HWND window, const RECT* rect, BOOL erase);
void ValidateRect(HWND window, const RECT* rect);
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
void UpdateWindow(HWND window);

int GetSystemMetrics(int index);
COLORREF GetSysColor(int index);

// SPI_SCREENSAVERRUNNING: a saver says, with param TRUE or FALSE, whether it runs in a way
// that nothing may switch away from; the host then holds the keyboard and mouse. The
// previous state goes to value (a BOOL*) when it is given. Other actions give FALSE.
constexpr UINT SPI_SCREENSAVERRUNNING = 97;
BOOL SystemParametersInfo(UINT action, UINT param, void* value, UINT update);

// The cursor.
inline const LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);
inline const LPCSTR IDC_IBEAM = MAKEINTRESOURCE(32513);
inline const LPCSTR IDC_WAIT = MAKEINTRESOURCE(32514);
inline const LPCSTR IDC_CROSS = MAKEINTRESOURCE(32515);
// The system's own cursors (instance 0); a program's cursor resources are not supported.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
void GetCursorPos(POINT* point);
// The position is clamped to the screen.
void SetCursorPos(int x, int y);
// Returns the previous cursor; none hides it.
HCURSOR SetCursor(HCURSOR cursor);
// Returns the new display count; the cursor shows while the count is 0 or more.
int ShowCursor(BOOL show);

// Focus and activation.
HWND SetFocus(HWND window);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND window);

// Hooks (WH_MSGFILTER).
HHOOK SetWindowsHook(int kind, HOOKPROC procedure);
BOOL UnhookWindowsHook(int kind, HOOKPROC procedure);
LRESULT DefHookProc(int code, WPARAM wParam, LPARAM lParam, HHOOK* next);

// Dialogs, controls, message boxes, icons and help; menus; scroll bars; the clipboard.
#include "platform/user_clipboard.h"
#include "platform/user_dialogs.h"
#include "platform/user_menus.h"
#include "platform/user_scrollbars.h"
