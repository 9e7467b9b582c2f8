// Menus inside the windowing service: the records behind HMENU, the system menu a window's
// style gives it, and the menu loop that the frame's clicks and Alt keys start.
#pragma once

#include "user/window.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::user {

struct MenuItem {
    UINT flags = 0; // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR
    UINT id = 0;    // the command; 0 for a separator or a popup
    HMENU popup{};
    std::string text{}; // "&Close\tAlt+F4": the mnemonic, then the key that gives it too
};

struct MenuRecord {
    std::vector<MenuItem> items;
};

MenuRecord* findMenu(HMENU menu);
bool isEnabledItem(const MenuItem& item);
// Destroys the window's menu bar and system menu with it.
void destroyMenusOf(Window& window);
// The rows the menu bar takes at the top of the client area's frame: none without a bar.
int menuBarHeight(const Window& window);

// The menu loop, entered from SC_KEYMENU (the character typed with Alt: ' ' opens the system
// menu, 0 selects the menu bar, a letter opens the bar's popup of that mnemonic) or from
// SC_MOUSEMENU (a press on the system-menu box or the menu bar at that screen point).
void trackMenuFromKey(HWND window, char typed);
void trackMenuFromMouse(HWND window, POINT screen);
// TrackPopupMenu: a popup of its own at (x, y), its command sent as WM_COMMAND to the owner.
bool trackLonePopup(HMENU menu, UINT flags, int x, int y, HWND owner);

// What the menu bar and the system-menu box show as selected while the loop runs over them.
enum class BarSelection { None, SystemBox, Item };
struct BarHighlight {
    BarSelection kind = BarSelection::None;
    int item = 0;
};
BarHighlight barHighlight(HWND window);
// Ends the menu loop without a command; false when none runs.
bool cancelMenu();

// The popup open now, for the trace: its items and the one selected (-1 for none).
struct OpenMenu {
    const MenuRecord* menu = nullptr;
    int selected = -1;
    bool system = false;
    HWND owner;
};
std::optional<OpenMenu> openMenu();

void forgetMenus();

} // namespace platform::user
