// Menus: menu bars and popup menus, the system menu of a window, and the messages a window gets
// while the user goes through them, with the numbers the 16-bit system gave them.
#pragma once

#include "platform/types.h"
#include "platform/user_messages.h"

constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MENUSELECT = 0x011F;

// The menu bar's hit-test code, and the command that opens a menu from the mouse.
constexpr int HTMENU = 5;
constexpr WPARAM SC_MOUSEMENU = 0xF090;

// Item flags (AppendMenu, EnableMenuItem, GetMenuState).
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

// TrackPopupMenu's placement of the menu against its point.
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and the popups it holds.
BOOL DestroyMenu(HMENU menu);
// The item's text may hold '&' before its mnemonic and a tab before the key that also gives it.
BOOL AppendMenu(HMENU menu, UINT flags, UINT idOrPopup, LPCSTR text);
// Returns the item's former MF_GRAYED and MF_DISABLED flags, or -1 when there is no such item.
int EnableMenuItem(HMENU menu, UINT idOrPosition, UINT flags);
int CheckMenuItem(HMENU menu, UINT idOrPosition, UINT flags);
// The item's flags (a popup's item count in the high byte), or -1 when there is no such item.
UINT GetMenuState(HMENU menu, UINT idOrPosition, UINT flags);
int GetMenuItemCount(HMENU menu);
// The item's command, -1 for a popup, 0 for a separator or none.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// Copies the item's text (cut to the buffer) and returns its length; 0 when there is none.
int GetMenuString(HMENU menu, UINT idOrPosition, LPSTR buffer, int size, UINT flags);

// The window's own system menu; with `revert`, it is put back as the system made it.
HMENU GetSystemMenu(HWND window, BOOL revert);
HMENU GetMenu(HWND window);
// A top-level window's menu bar (none takes it away); the frame makes room for it.
BOOL SetMenu(HWND window, HMENU menu);
void DrawMenuBar(HWND window);
// Shows the popup at (x, y) on the screen and runs it until the user chooses or leaves: the
// owner gets WM_INITMENUPOPUP, then WM_COMMAND for the chosen item.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* reserved2);
