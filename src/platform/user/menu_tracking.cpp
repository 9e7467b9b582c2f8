// The menu loop: a modal loop of its own, as the dialogs have, that takes the keys and the
// mouse while a menu is open. Its entries are the system-menu box and the menu bar's items;
// one popup at a time hangs from the entry selected. The chosen command is posted to the
// window as WM_COMMAND, or WM_SYSCOMMAND from the system menu, once the menu has gone.
#include "core/int16.h"
#include "user/chrome.h"
#include "user/control_painter.h"
#include "user/menu_painter.h"

#include <algorithm>
#include <cctype>

namespace platform::user {
namespace {

constexpr DWORD doubleClickMs = 500;
// Stands for no entry and for no item alike. popupItemUnder uses the value below it, -2, for a
// point off the popup.
constexpr int none = -1;

struct Entry {
    bool system = false;
    WORD barItem = 0; // a menu's positions are 16-bit
    Box box{};        // on the screen
};

// The state of one run of the loop, living on the stack of start or trackLonePopup. An entry may
// be selected without a popup, as after F10, and a lone popup has no entries at all; the handlers
// tell these states apart by popupWindow and entry.
struct Tracker {
    HWND owner{};
    std::vector<Entry> entries{};
    int entry = none; // the entry selected, none for a popup of its own (TrackPopupMenu)
    HMENU popup{};
    HWND popupWindow{};
    int selected = none;
    // Also picks the message run posts, WM_SYSCOMMAND or WM_COMMAND, so it has to outlive the
    // popup.
    bool popupIsSystem = false;
    // Makes Esc leave the menu altogether and lets a second press on the system-menu box close the
    // window.
    bool byMouse = false;
    DWORD openedAt = 0;
    bool done = false;
    std::optional<UINT> command{};
};

// At most one loop runs at a time: start and trackLonePopup refuse while this is set. It points at
// a local of theirs, so run must clear it before they return.
Tracker*& activeTracker()
{
    static Tracker* tracker = nullptr;
    return tracker;
}

bool contains(const Box& box, POINT point)
{
    return point.x >= box.left && point.x < box.right && point.y >= box.top && point.y < box.bottom;
}

std::vector<Entry> entriesOf(Window& window)
{
    std::vector<Entry> entries;
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so a plain non-zero test would also
    // accept a window with only a border.
    if ((window.style & WS_SYSMENU) && (window.style & WS_CAPTION) == WS_CAPTION) {
        Box box = windowScreenBox(window);
        int frame = clientInsets(window.style, window.exStyle).left;
        int size = GetSystemMetrics(SM_CYCAPTION) - 2;
        // The system entry goes in first; barKey looks for it at the front and opens it as index
        // 0.
        entries.push_back(
            Entry{.system = true,
                  .box = Box{box.left + frame, box.top + frame, box.left + frame + size, box.top + frame + size}});
    }
    std::vector<Box> bar = barItemBoxes(window);
    for (std::size_t i = 0; i < bar.size(); ++i)
        entries.push_back(Entry{.barItem = static_cast<WORD>(i), .box = bar[i]}); // AppendMenu keeps it so
    return entries;
}

// Looks the item up afresh on each call, since the owner can change or lose its bar while the loop
// dispatches messages. Null for the system entry, a vanished owner or a position past the end of
// the bar.
const MenuItem* barItemOf(const Tracker& t, const Entry& entry)
{
    const Window* window = findWindow(t.owner);
    const MenuRecord* bar = window ? findMenu(window->menuBar) : nullptr;
    if (entry.system || !bar || entry.barItem >= bar->items.size())
        return nullptr;
    return &bar->items[entry.barItem];
}

HMENU popupOf(const Tracker& t, const Entry& entry)
{
    if (entry.system)
        return GetSystemMenu(t.owner, FALSE);
    const MenuItem* item = barItemOf(t, entry);
    return item && (item->flags & MF_POPUP) ? item->popup : HMENU();
}

// paintMenuBar learns the selection through barHighlight, which reads the active tracker, so
// t.entry must be set before this call.
void showBar(const Tracker& t)
{
    if (Window* window = findWindow(t.owner))
        paintChrome(*window);
}

void select(Tracker& t, int item)
{
    if (item == t.selected || !t.popupWindow)
        return;
    t.selected = item;
    // The popup paints from its own window word, not from the tracker, so both are updated here
    // and must stay equal.
    SetWindowWord(t.popupWindow, 2, static_cast<WORD>(item));
    InvalidateRect(t.popupWindow, nullptr, FALSE);
}

// Leaves entry and popupIsSystem alone: Esc and the arrow keys carry on from the entry, and run
// still needs popupIsSystem after closing. Calling it with no popup open is harmless to the state.
void closePopup(Tracker& t)
{
    if (t.popupWindow)
        DestroyWindow(t.popupWindow);
    t.popupWindow = HWND();
    t.popup = HMENU();
    t.selected = none;
}

int firstSelectable(const MenuRecord& menu, int from, int step)
{
    int count = static_cast<int>(menu.items.size());
    for (int i = 1; i <= count; ++i) {
        // The second remainder brings a negative position back into range. In a menu of four,
        // going up from 0 gives -1 % 4 = -1, then (-1 + 4) % 4 = 3, the last item; going down from
        // none (-1) starts at 0. Greyed items count as selectable, only separators are skipped.
        int at = ((from + step * i) % count + count) % count;
        if (!(menu.items[static_cast<std::size_t>(at)].flags & MF_SEPARATOR))
            return at;
    }
    return none;
}

// The popup at (x, y) on the screen, moved back onto the screen where it would stand off it.
void showPopup(Tracker& t, HMENU menu, int x, int y, bool selectFirst)
{
    const MenuRecord* record = findMenu(menu);
    if (!record || record->items.empty())
        return;
    SIZE size = popupSize(*record);
    // The outer max wins, so a popup wider than the screen starts at its left edge. On a 640-pixel
    // screen a 146-pixel popup asked for at 600 moves to 494.
    x = std::max(0, std::min(x, GetSystemMetrics(SM_CXSCREEN) - size.cx));
    y = std::max(0, std::min(y, GetSystemMetrics(SM_CYSCREEN) - size.cy));
    t.popupWindow = CreateWindowEx(WS_EX_TOPMOST, popupMenuClassName, "", WS_POPUP, x, y, size.cx, size.cy, HWND(),
                                   HMENU(), HINSTANCE(), nullptr);
    if (!t.popupWindow)
        return;
    t.popup = menu;
    t.selected = selectFirst ? firstSelectable(*record, none, 1) : none;
    // Both words are set before the window is shown, because its first paint reads the menu and
    // the selection from them.
    SetWindowWord(t.popupWindow, 0, menu.value());
    SetWindowWord(t.popupWindow, 2, static_cast<WORD>(t.selected));
    ShowWindow(t.popupWindow, SW_SHOWNOACTIVATE);
}

void openEntry(Tracker& t, int entry, bool selectFirst)
{
    // The old popup goes first, then the entry changes and the bar is repainted, so the new entry
    // shows as selected even if it has no popup to open.
    closePopup(t);
    t.entry = entry;
    const Entry& chosen = t.entries[static_cast<std::size_t>(entry)];
    showBar(t);
    HMENU menu = popupOf(t, chosen);
    if (!menu)
        return;
    t.popupIsSystem = chosen.system;
    // The owner may fill or grey the items in answer to this, so showPopup measures the menu only
    // afterwards. It may also destroy itself, hence the check that follows.
    SendMessage(t.owner, WM_INITMENUPOPUP, menu.value(),
                MAKELPARAM(chosen.system ? WORD(0) : chosen.barItem, chosen.system));
    // A bar box ends at client.top - 1, so the added pixel puts the popup's top exactly at the
    // client area.
    if (findWindow(t.owner))
        showPopup(t, menu, chosen.box.left, chosen.box.bottom + 1, selectFirst);
}

// A bar entry without a popup is a command of its own.
void choose(Tracker& t, const MenuItem& item, bool system)
{
    // Choosing a greyed item or one that leads to another popup does nothing, and the menu stays
    // open.
    if (!isEnabledItem(item) || (item.flags & MF_POPUP))
        return;
    // Nothing is sent from here; run posts the command after it has taken the menu down.
    t.command = item.id;
    t.popupIsSystem = system;
    t.done = true;
}

void chooseSelected(Tracker& t)
{
    if (const MenuRecord* menu = findMenu(t.popup); menu && t.selected >= 0)
        choose(t, menu->items[static_cast<std::size_t>(t.selected)], t.popupIsSystem);
}

int entryAt(const Tracker& t, POINT point)
{
    for (std::size_t i = 0; i < t.entries.size(); ++i)
        if (contains(t.entries[i].box, point))
            return static_cast<int>(i);
    return none;
}

// Three kinds of answer: an item's index, none for a point on the popup but on no item, such as
// its top frame line, and none - 1 for a point outside it. The first two count as over the popup.
int popupItemUnder(const Tracker& t, POINT point)
{
    const Window* window = findWindow(t.popupWindow);
    const MenuRecord* menu = findMenu(t.popup);
    if (!window || !menu || !contains(windowScreenBox(*window), point))
        return none - 1; // not over the popup at all
    Box box = windowScreenBox(*window);
    // The popup is a plain WS_POPUP without a border, so window and client coordinates start at
    // the same corner. A popup at (100, 50) turns the point (110, 60) into (10, 10).
    return popupItemAt(*menu, POINT{int16(point.x - box.left), int16(point.y - box.top)});
}

bool overPopup(int item) { return item >= none; }

const MenuItem* itemWithCommand(const MenuRecord& menu, UINT id)
{
    auto found = std::find_if(menu.items.begin(), menu.items.end(), [id](const MenuItem& item) {
        return !(item.flags & (MF_POPUP | MF_SEPARATOR)) && item.id == id;
    });
    return found == menu.items.end() ? nullptr : &*found;
}

// The popup is tested before the entries. A press only selects or opens and the release chooses,
// so both click-then-click and press-drag-release work. With a popup open, the release over its
// own entry does nothing, which keeps the menu up after the first click.
void mouse(Tracker& t, const MSG& message)
{
    int item = popupItemUnder(t, message.pt);
    int entry = entryAt(t, message.pt);
    const MenuRecord* menu = findMenu(t.popup);
    switch (message.message) {
    case WM_MOUSEMOVE:
        // An item index from popupItemUnder implies that the menu was found, so menu can be read
        // here. A separator does not take the selection from the last item.
        if (overPopup(item) && (item == none || !(menu->items[static_cast<std::size_t>(item)].flags & MF_SEPARATOR)))
            select(t, item);
        else if (entry != none && entry != t.entry && (t.popupWindow || (message.wParam & MK_LBUTTON)))
            openEntry(t, entry, false);
        break;
    case WM_LBUTTONDOWN:
        if (overPopup(item)) {
            select(t, item);
        } else if (entry != none && entry == t.entry && t.popupWindow) {
            // A second press on the system-menu box soon after the first closes the window.
            const Entry& pressed = t.entries[static_cast<std::size_t>(entry)];
            // The unsigned difference stays right when the millisecond counter wraps. A second
            // press 300 ms after the first chooses SC_CLOSE; one after 700 ms, or with that item
            // greyed, just ends the menu.
            if (pressed.system && t.byMouse && message.time - t.openedAt <= doubleClickMs)
                if (const MenuItem* close = itemWithCommand(*menu, SC_CLOSE))
                    choose(t, *close, true);
            t.done = true;
        } else if (entry != none) {
            openEntry(t, entry, false);
            t.byMouse = true;
            t.openedAt = message.time;
        } else {
            t.done = true;
        }
        break;
    case WM_LBUTTONUP:
        // For an entry without a popup the release stands for its command. barItemOf gives null
        // for the system box, and choose ignores an entry marked MF_POPUP.
        if (overPopup(item) && item != none)
            chooseSelected(t);
        else if (entry != none && !t.popupWindow)
            if (const MenuItem* command = barItemOf(t, t.entries[static_cast<std::size_t>(entry)]))
                choose(t, *command, false);
        break;
    }
}

// The item of the popup, or the bar entry, whose mnemonic is the letter.
int mnemonicItem(const MenuRecord& menu, char letter)
{
    for (std::size_t i = 0; i < menu.items.size(); ++i)
        if (!(menu.items[i].flags & MF_SEPARATOR) && painter::mnemonicOf(menu.items[i].text) == letter)
            return static_cast<int>(i);
    return none;
}

// Runs only with an entry selected and no popup open, which key makes sure of; t.entry is used as
// an index unchecked.
void barKey(Tracker& t, WPARAM vk)
{
    const Entry& current = t.entries[static_cast<std::size_t>(t.entry)];
    switch (vk) {
    case VK_UP:
    case VK_DOWN:
    case VK_RETURN:
        if (popupOf(t, current))
            openEntry(t, t.entry, true);
        else if (const MenuItem* command = barItemOf(t, current))
            choose(t, *command, false);
        return;
    case VK_ESCAPE: t.done = true; return;
    case VK_SPACE:
        if (!t.entries.empty() && t.entries.front().system)
            openEntry(t, 0, true);
        return;
    }
    const Window* window = findWindow(t.owner);
    const MenuRecord* bar = window ? findMenu(window->menuBar) : nullptr;
    // The virtual-key codes of letters equal their capitals in ASCII, so the key can be compared
    // with a mnemonic directly. An entry without a popup is only selected by its letter; Enter
    // then chooses it.
    int item = bar ? mnemonicItem(*bar, static_cast<char>(vk)) : none;
    for (std::size_t i = 0; item != none && i < t.entries.size(); ++i)
        if (!t.entries[i].system && t.entries[i].barItem == item)
            openEntry(t, static_cast<int>(i), true);
}

void popupKey(Tracker& t, WPARAM vk)
{
    const MenuRecord* menu = findMenu(t.popup);
    switch (vk) {
    // With nothing selected, Up counts from 0 so that it wraps to the last item; counting from -1
    // would land on the one before it.
    case VK_UP: select(t, firstSelectable(*menu, t.selected == none ? 0 : t.selected, -1)); return;
    case VK_DOWN: select(t, firstSelectable(*menu, t.selected, 1)); return;
    case VK_RETURN: chooseSelected(t); return;
    case VK_ESCAPE:
        // From the keyboard, Esc goes back to the entry; from the mouse it leaves the menu.
        closePopup(t);
        t.done = t.byMouse || t.entry == none;
        return;
    }
    int item = mnemonicItem(*menu, static_cast<char>(vk));
    if (item != none) {
        select(t, item);
        // A greyed item found by its letter is selected but not chosen, so the popup stays open on
        // it.
        choose(t, menu->items[static_cast<std::size_t>(item)], t.popupIsSystem);
    }
}

void key(Tracker& t, const MSG& message)
{
    WPARAM vk = message.wParam;
    if (vk == VK_MENU || vk == VK_F10) {
        t.done = true;
        return;
    }
    if ((vk == VK_LEFT || vk == VK_RIGHT) && t.entry != none) {
        int count = static_cast<int>(t.entries.size());
        if (count > 1) {
            // Taken before closePopup clears the window: a neighbour opens its popup only if one
            // was open already.
            bool reopen = t.popupWindow != HWND();
            // Adding count - 1 steps left without going negative. With four entries, Left from 0
            // gives (0 + 3) % 4 = 3 and Right from 3 gives 0.
            int next = (t.entry + (vk == VK_LEFT ? count - 1 : 1)) % count;
            closePopup(t);
            t.entry = next;
            reopen ? openEntry(t, next, true) : showBar(t);
        }
        return;
    }
    if (t.popupWindow)
        popupKey(t, vk);
    else if (t.entry != none)
        barKey(t, vk);
}

bool isMouse(UINT number) { return number >= WM_MOUSEFIRST && number <= WM_MOUSELAST; }

// The tracker is the active one from before its first popup shows to the end of the loop.
void run(Tracker& t)
{
    // With the capture, presses and moves outside the owner reach this loop too, which is how a
    // click elsewhere ends the menu.
    SetCapture(t.owner);
    MSG message;
    // Besides done, the loop ends when the owner is destroyed or when neither a popup nor an entry
    // is left, as with a lone popup that could not be created.
    while (!t.done && findWindow(t.owner) && (t.popupWindow || t.entry != none)) {
        if (!GetMessage(&message, HWND(), 0, 0)) {
            // WM_QUIT has been taken out of the queue here, so it is posted again for the outer
            // message loop to end on.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        // A message filter hook may take the message first; what it handles never reaches the
        // menu.
        if (CallMsgFilter(&message, MSGF_MENU))
            continue;
        if (isMouse(message.message))
            mouse(t, message);
        else if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN)
            key(t, message);
        else if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST)
            DispatchMessage(&message);
    }
    closePopup(t);
    t.entry = none;
    // Cleared before showBar, so the last repaint shows no entry selected, and before the caller's
    // tracker goes out of scope.
    activeTracker() = nullptr;
    // Another window may have taken the capture meanwhile, and that one is left alone.
    if (GetCapture() == t.owner)
        ReleaseCapture();
    showBar(t);
    // Posted rather than sent, so the owner handles the command after this loop has returned and
    // may open a menu or a dialog of its own.
    if (t.command && findWindow(t.owner))
        PostMessage(t.owner, t.popupIsSystem ? WM_SYSCOMMAND : WM_COMMAND, *t.command, 0);
}

// Where the loop starts: the entry, and whether its popup opens at once (its first item
// selected from the keyboard, none from the mouse).
struct Start {
    int entry = none;
    bool opens = true;
    bool selectFirst = true;
};

// The loop over a window's system menu and bar; WM_INITMENU names the menu it starts in.
void start(HWND handle, auto where)
{
    Window* window = findWindow(handle);
    if (!window || activeTracker())
        return;
    // A child's request is served by its top-level window, whose system menu and bar are the ones
    // used.
    Window& top = topLevelOf(*window);
    Tracker t{.owner = top.handle, .entries = entriesOf(top)};
    // An answer of none, from a letter that matches nothing or a click beside the entries, ends
    // here before the owner hears of any menu.
    Start at = where(t);
    if (at.entry == none)
        return;
    const Entry& first = t.entries[static_cast<std::size_t>(at.entry)];
    HMENU initial = first.system ? GetSystemMenu(t.owner, FALSE) : top.menuBar;
    SendMessage(t.owner, WM_INITMENU, initial.value(), 0);
    if (!findWindow(t.owner))
        return;
    // Only the mouse start turns selectFirst off, so it doubles as the sign of how the menu was
    // opened.
    t.byMouse = !at.selectFirst;
    t.openedAt = GetCurrentTime();
    activeTracker() = &t;
    if (at.opens)
        openEntry(t, at.entry, at.selectFirst);
    else {
        t.entry = at.entry;
        showBar(t);
    }
    run(t);
}

} // namespace

void trackMenuFromKey(HWND window, char typed)
{
    // toupper is undefined for negative values other than EOF, hence the cast through unsigned
    // char. Alt+f so matches the mnemonic 'F'.
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(typed)));
    start(window, [letter](Tracker& t) {
        for (std::size_t i = 0; i < t.entries.size(); ++i) {
            const Entry& entry = t.entries[i];
            if (letter == 0 && !entry.system)
                return Start{.entry = static_cast<int>(i), .opens = false};
            // The space opens the system box and a letter the bar item with that mnemonic. Zero
            // asks for the first bar entry above and must not match here.
            bool named = entry.system ? letter == ' ' : painter::mnemonicOf(barItemOf(t, entry)->text) == letter;
            if (named && letter != 0)
                return Start{.entry = static_cast<int>(i)};
        }
        // F10 or Alt alone on a window without a bar selects its system-menu box.
        if (letter == 0 && !t.entries.empty())
            return Start{.entry = 0, .opens = false};
        return Start{};
    });
}

void trackMenuFromMouse(HWND window, POINT screen)
{
    start(window, [screen](Tracker& t) { return Start{.entry = entryAt(t, screen), .selectFirst = false}; });
}

bool trackLonePopup(HMENU menu, UINT flags, int x, int y, HWND owner)
{
    const MenuRecord* record = findMenu(menu);
    if (!record || !findWindow(owner) || activeTracker())
        return false;
    // With no entries and entry at none, the loop lasts only as long as the popup window. byMouse
    // makes Esc end it, and popupIsSystem stays false, so the command goes out as WM_COMMAND.
    Tracker t{.owner = owner, .byMouse = true};
    SendMessage(owner, WM_INITMENUPOPUP, menu.value(), 0);
    // The owner can destroy the menu or itself while handling WM_INITMENUPOPUP, so both are looked
    // up again before the popup is measured.
    if (!findWindow(owner) || !findMenu(menu))
        return false;
    activeTracker() = &t;
    SIZE size = popupSize(*record);
    // x is moved from the anchor to the popup's left edge: for an anchor of 300 and a width of
    // 146, centred gives 227 and right-aligned 154. showPopup then brings it back onto the screen
    // if needed.
    if (flags & TPM_CENTERALIGN)
        x -= size.cx / 2;
    else if (flags & TPM_RIGHTALIGN)
        x -= size.cx;
    showPopup(t, menu, x, y, false);
    run(t);
    // True means the loop was entered, even if the user left it without choosing.
    return true;
}

bool cancelMenu()
{
    Tracker* t = activeTracker();
    if (!t)
        return false;
    // The command is dropped along with the loop, so one already chosen is not posted. run sees
    // done once the message in hand has been handled, so the popup may still be up when this
    // returns.
    t->command.reset();
    t->done = true;
    return true;
}

BarHighlight barHighlight(HWND window)
{
    const Tracker* t = activeTracker();
    // Windows other than the loop's owner, and the owner of a lone popup, show nothing selected.
    if (!t || t->owner != window || t->entry == none)
        return {};
    const Entry& entry = t->entries[static_cast<std::size_t>(t->entry)];
    return entry.system ? BarHighlight{BarSelection::SystemBox} : BarHighlight{BarSelection::Item, entry.barItem};
}

std::optional<OpenMenu> openMenu()
{
    const Tracker* t = activeTracker();
    const MenuRecord* menu = t ? findMenu(t->popup) : nullptr;
    // A selected entry whose popup is closed does not count as an open menu.
    if (!menu || !t->popupWindow)
        return std::nullopt;
    return OpenMenu{.menu = menu, .selected = t->selected, .system = t->popupIsSystem, .owner = t->owner};
}

} // namespace platform::user

using namespace platform::user;

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    // Returns only after the popup has gone, with any command already posted to the owner. The
    // unnamed parameters have no effect.
    return trackLonePopup(menu, flags, x, y, owner) ? TRUE : FALSE;
}
