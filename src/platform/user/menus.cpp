// The menus themselves: CreateMenu and AppendMenu build them, the item functions change them,
// and each window gets its own system menu on first use, made from its style.
#include "user/chrome.h"
#include "user/dialog_manager.h"
#include "user/menu.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace platform::user {
namespace {

struct MenuTable {
    std::map<WORD, MenuRecord> byHandle;
    WORD lastHandle = 0;
};

MenuTable& menus()
{
    static MenuTable table;
    return table;
}

HMENU addMenu()
{
    MenuTable& table = menus();
    // Handles go round the 16-bit range, passing over those in use; 0 is never one.
    for (int tries = 0; tries < 0xFFFF; ++tries) {
        table.lastHandle = static_cast<WORD>(table.lastHandle + 1);
        if (table.lastHandle && !table.byHandle.contains(table.lastHandle)) {
            table.byHandle[table.lastHandle] = MenuRecord{};
            return HMENU(table.lastHandle);
        }
    }
    return HMENU();
}

// The item named by its command (searched in the popups too) or by its position.
MenuItem* itemOf(HMENU menu, UINT idOrPosition, UINT flags)
{
    MenuRecord* record = findMenu(menu);
    if (!record)
        return nullptr;
    if (flags & MF_BYPOSITION)
        return idOrPosition < record->items.size() ? &record->items[idOrPosition] : nullptr;
    for (MenuItem& item : record->items) {
        if (!(item.flags & (MF_POPUP | MF_SEPARATOR)) && item.id == idOrPosition)
            return &item;
        if (item.flags & MF_POPUP)
            if (MenuItem* inner = itemOf(item.popup, idOrPosition, flags))
                return inner;
    }
    return nullptr;
}

void append(HMENU menu, UINT flags, UINT id, const char* text) { AppendMenu(menu, flags, id, text); }

// A dialog's system menu moves and closes it; any other window's has the whole set, with what
// its style does not allow greyed, and no task list on this desktop to switch to.
HMENU buildSystemMenu(const Window& window)
{
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return menu;
    if (dialogInfo(window.handle)) {
        append(menu, MF_STRING, SC_MOVE, "&Move");
        append(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
        return menu;
    }
    UINT sizable = (window.style & WS_THICKFRAME) ? MF_ENABLED : MF_GRAYED;
    append(menu, MF_GRAYED, SC_RESTORE, "&Restore");
    append(menu, MF_STRING, SC_MOVE, "&Move");
    append(menu, sizable, SC_SIZE, "&Size");
    append(menu, MF_GRAYED, SC_MINIMIZE, "Mi&nimize");
    append(menu, MF_GRAYED, SC_MAXIMIZE, "Ma&ximize");
    append(menu, MF_SEPARATOR, 0, nullptr);
    append(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    append(menu, MF_SEPARATOR, 0, nullptr);
    append(menu, MF_GRAYED, SC_TASKLIST, "S&witch To...\tCtrl+Esc");
    return menu;
}

} // namespace

MenuRecord* findMenu(HMENU menu)
{
    // No menu has the handle 0, which every window without a menu bar asks for whenever its
    // frame or client area is measured.
    if (!menu)
        return nullptr;
    auto found = menus().byHandle.find(menu.value());
    return found == menus().byHandle.end() ? nullptr : &found->second;
}

bool isEnabledItem(const MenuItem& item) { return !(item.flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR)); }

void destroyMenusOf(Window& window)
{
    DestroyMenu(window.menuBar);
    DestroyMenu(window.systemMenu);
    window.menuBar = HMENU();
    window.systemMenu = HMENU();
}

int menuBarHeight(const Window& window)
{
    if ((window.style & WS_CHILD) || !findMenu(window.menuBar))
        return 0;
    return GetSystemMetrics(SM_CYMENU) + 1; // the bar and the line under it
}

void forgetMenus() { menus() = MenuTable{}; }

} // namespace platform::user

using namespace platform::user;

HMENU CreateMenu() { return addMenu(); }

HMENU CreatePopupMenu() { return addMenu(); }

BOOL DestroyMenu(HMENU menu)
{
    MenuRecord* record = findMenu(menu);
    if (!record)
        return FALSE;
    std::vector<MenuItem> items = std::move(record->items);
    menus().byHandle.erase(menu.value());
    for (const MenuItem& item : items)
        if (item.flags & MF_POPUP)
            DestroyMenu(item.popup);
    return TRUE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT idOrPopup, LPCSTR text)
{
    MenuRecord* record = findMenu(menu);
    // No more items than a 16-bit position can name.
    if (!record || record->items.size() >= 0xFFFF)
        return FALSE;
    MenuItem item{.flags = flags};
    if (flags & MF_POPUP) {
        item.popup = HMENU(static_cast<WORD>(idOrPopup));
        if (!findMenu(item.popup) || item.popup == menu)
            return FALSE;
    } else if (!(flags & MF_SEPARATOR)) {
        item.id = idOrPopup;
    }
    if (!(flags & MF_SEPARATOR))
        item.text = text ? text : "";
    record->items.push_back(std::move(item));
    return TRUE;
}

int EnableMenuItem(HMENU menu, UINT idOrPosition, UINT flags)
{
    MenuItem* item = itemOf(menu, idOrPosition, flags);
    if (!item)
        return -1;
    constexpr UINT state = MF_GRAYED | MF_DISABLED;
    int previous = static_cast<int>(item->flags & state);
    item->flags = static_cast<UINT>((item->flags & ~state) | (flags & state));
    return previous;
}

int CheckMenuItem(HMENU menu, UINT idOrPosition, UINT flags)
{
    MenuItem* item = itemOf(menu, idOrPosition, flags);
    if (!item)
        return -1;
    int previous = static_cast<int>(item->flags & MF_CHECKED);
    item->flags = static_cast<UINT>((item->flags & ~MF_CHECKED) | (flags & MF_CHECKED));
    return previous;
}

UINT GetMenuState(HMENU menu, UINT idOrPosition, UINT flags)
{
    const MenuItem* item = itemOf(menu, idOrPosition, flags);
    if (!item)
        return static_cast<UINT>(-1);
    if (item->flags & MF_POPUP) {
        const MenuRecord* popup = findMenu(item->popup);
        // The count has the high byte alone: a longer popup says 255.
        auto count = static_cast<UINT>(std::min<std::size_t>(popup ? popup->items.size() : 0, 0xFF));
        return static_cast<UINT>(count << 8 | (item->flags & 0xFF));
    }
    return item->flags;
}

int GetMenuItemCount(HMENU menu)
{
    const MenuRecord* record = findMenu(menu);
    return record ? static_cast<int>(record->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    const MenuItem* item = position >= 0 ? itemOf(menu, static_cast<UINT>(position), MF_BYPOSITION) : nullptr;
    if (!item)
        return 0;
    return (item->flags & MF_POPUP) ? static_cast<UINT>(-1) : item->id;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    const MenuItem* item = position >= 0 ? itemOf(menu, static_cast<UINT>(position), MF_BYPOSITION) : nullptr;
    return item && (item->flags & MF_POPUP) ? item->popup : HMENU();
}

int GetMenuString(HMENU menu, UINT idOrPosition, LPSTR buffer, int size, UINT flags)
{
    const MenuItem* item = itemOf(menu, idOrPosition, flags);
    if (!buffer || size <= 0)
        return 0;
    std::size_t length = item ? std::min<std::size_t>(item->text.size(), std::size_t(size - 1)) : 0;
    std::memcpy(buffer, item ? item->text.data() : "", length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

HMENU GetSystemMenu(HWND handle, BOOL revert)
{
    Window* window = findWindow(handle);
    if (!window || !(window->style & WS_SYSMENU))
        return HMENU();
    if (revert) {
        DestroyMenu(window->systemMenu);
        window->systemMenu = HMENU();
    }
    if (!findMenu(window->systemMenu))
        window->systemMenu = buildSystemMenu(*window);
    return window->systemMenu;
}

HMENU GetMenu(HWND handle)
{
    const Window* window = findWindow(handle);
    return window && !(window->style & WS_CHILD) && findMenu(window->menuBar) ? window->menuBar : HMENU();
}

BOOL SetMenu(HWND handle, HMENU menu)
{
    Window* window = findWindow(handle);
    if (!window || (window->style & WS_CHILD) || (menu && !findMenu(menu)))
        return FALSE;
    window->menuBar = menu;
    // The client area changes size: the window is laid out and drawn again.
    MoveWindow(handle, window->rect.left, window->rect.top, window->rect.right - window->rect.left,
               window->rect.bottom - window->rect.top, TRUE);
    return TRUE;
}

void DrawMenuBar(HWND handle)
{
    if (Window* window = findWindow(handle))
        paintChrome(*window);
}
