// The dialog keyboard: Tab and Shift+Tab over the tab stops, the arrows inside a group, Enter
// and Esc for the default button and Cancel, and the mnemonics of labels and buttons.
#include "user/dialog_keyboard.h"

#include "user/control_painter.h"
#include "user/dialog_manager.h"
#include "user/input.h"

#include <algorithm>
#include <cctype>

namespace platform::user {
namespace {

// Steps through the list from `from`, wrapping around, to the first item `accept` takes.
HWND stepThrough(const std::vector<HWND>& items, HWND from, bool backwards, auto accept)
{
    if (items.empty())
        return HWND();
    auto at = std::find(items.begin(), items.end(), from);
    std::size_t count = items.size();
    std::size_t start = at == items.end() ? (backwards ? 0 : count - 1) : std::size_t(at - items.begin());
    for (std::size_t step = 1; step <= count; ++step) {
        std::size_t index = backwards ? (start + count * 2 - step) % count : (start + step) % count;
        if (accept(items[index]))
            return items[index];
    }
    return HWND();
}

// The controls of the group the control belongs to: from the one with WS_GROUP at or
// before it up to the next that starts a group.
std::vector<HWND> groupOf(HWND dialog, HWND control)
{
    std::vector<HWND> all = controlsInOrder(dialog);
    auto at = std::find(all.begin(), all.end(), control);
    if (at == all.end())
        return {};
    auto first = at;
    while (first != all.begin() && !(styleOf(*first) & WS_GROUP))
        --first;
    auto last = at + 1;
    while (last != all.end() && !(styleOf(*last) & WS_GROUP))
        ++last;
    return std::vector<HWND>(first, last);
}

// ---- Commands the keyboard sends.

void sendCommand(HWND dialog, int id, HWND control, WORD code)
{
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(control.value(), code));
}

int enterCommandId(HWND dialog, HWND focus)
{
    if (focus && isPushButton(focus))
        return GetDlgCtrlID(focus);
    LRESULT defaultId = SendMessage(dialog, DM_GETDEFID, 0, 0);
    return HIWORD(static_cast<DWORD>(defaultId)) == DC_HASDEFID ? LOWORD(static_cast<DWORD>(defaultId)) : IDOK;
}

// A button clicked as by the mouse: its own state changes and its notification.
void clickButton(HWND control)
{
    SendMessage(control, WM_KEYDOWN, VK_SPACE, 0);
    SendMessage(control, WM_KEYUP, VK_SPACE, 0);
}

// Statics and group boxes: they name the control after them.
bool isLabel(HWND control) { return (dialogCode(control) & DLGC_STATIC) != 0; }

// The control the mnemonic letter names, searched after the focus and wrapping around.
HWND mnemonicTarget(HWND dialog, HWND focus, char letter)
{
    auto named = [&](HWND control) {
        if (!usable(control) || (dialogCode(control) & DLGC_WANTCHARS))
            return false;
        if ((dialogCode(control) & DLGC_STATIC) && (styleOf(control) & SS_NOPREFIX))
            return false;
        const Window* window = findWindow(control);
        return window && painter::mnemonicOf(window->text) == letter;
    };
    return stepThrough(controlsInOrder(dialog), focus, false, named);
}

bool useMnemonic(HWND dialog, HWND focus, char typed)
{
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(typed)));
    HWND target = mnemonicTarget(dialog, focus, letter);
    if (!target)
        return false;
    if (isLabel(target)) {
        // A label hands the focus to the control after it.
        HWND next = stepThrough(controlsInOrder(dialog), target, false,
                                [](HWND control) { return usable(control) && !isLabel(control); });
        focusControl(next);
        return true;
    }
    if (!isPushButton(target))
        focusControl(target);
    clickButton(target);
    return true;
}

// Arrows go to the controls of the group that can take the focus: never a label or group box.
void moveInGroup(HWND dialog, HWND focus, bool backwards)
{
    std::vector<HWND> group = groupOf(dialog, focus);
    HWND next = stepThrough(group, focus, backwards, [](HWND control) { return usable(control) && !isLabel(control); });
    if (!next || next == focus)
        return;
    focusControl(next);
    if ((styleOf(next) & 0x0F) == BS_AUTORADIOBUTTON && (dialogCode(next) & DLGC_RADIOBUTTON))
        clickButton(next);
}

// The keys the dialog keyboard takes; false leaves the key to the control.
bool dialogKey(HWND dialog, const MSG& message)
{
    HWND focus = controlOf(dialog, GetFocus());
    LRESULT wants = focus ? dialogCode(focus, &message) : 0;
    if (wants & DLGC_WANTALLKEYS)
        return false;
    switch (message.wParam) {
    case VK_TAB:
        if (wants & DLGC_WANTTAB)
            return false;
        focusControl(GetNextDlgTabItem(dialog, focus, keyIsDown(VK_SHIFT)));
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (wants & DLGC_WANTARROWS)
            return false;
        moveInGroup(dialog, focus, message.wParam == VK_LEFT || message.wParam == VK_UP);
        return true;
    case VK_RETURN: pressButton(dialog, enterCommandId(dialog, focus)); return true;
    case VK_ESCAPE: pressButton(dialog, IDCANCEL); return true;
    }
    return false;
}

bool dialogCharacter(HWND dialog, const MSG& message)
{
    HWND focus = controlOf(dialog, GetFocus());
    bool alt = message.message == WM_SYSCHAR;
    if (!alt && focus && (dialogCode(focus, &message) & DLGC_WANTCHARS))
        return false;
    return useMnemonic(dialog, focus, static_cast<char>(message.wParam)) || !alt;
}

} // namespace

std::vector<HWND> controlsInOrder(HWND dialog)
{
    const Window* window = findWindow(dialog);
    if (!window)
        return {};
    // The newest child is on top; template order is creation order.
    return std::vector<HWND>(window->children.rbegin(), window->children.rend());
}

DWORD styleOf(HWND window)
{
    const Window* record = findWindow(window);
    return record ? record->style : 0;
}

bool usable(HWND control)
{
    DWORD style = styleOf(control);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

LRESULT dialogCode(HWND control, const MSG* message)
{
    return SendMessage(control, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(message));
}

// The direct child of the dialog that holds the window (a control, or the dialog itself).
HWND controlOf(HWND dialog, HWND window)
{
    for (Window* node = findWindow(window); node; node = findWindow(node->parent))
        if (node->parent == dialog)
            return node->handle;
    return HWND();
}

void focusControl(HWND control)
{
    if (!control)
        return;
    SetFocus(control);
    if (dialogCode(control) & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

void pressButton(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    if (control && (styleOf(control) & WS_DISABLED))
        return;
    sendCommand(dialog, id, control, BN_CLICKED);
}

} // namespace platform::user

using namespace platform::user;

BOOL IsDialogMessage(HWND dialog, MSG* message)
{
    if (!message || !dialogInfo(dialog) || (message->hwnd != dialog && !IsChild(dialog, message->hwnd)))
        return FALSE;
    bool taken = false;
    switch (message->message) {
    case WM_KEYDOWN: taken = dialogKey(dialog, *message); break;
    case WM_CHAR:
    case WM_SYSCHAR: taken = dialogCharacter(dialog, *message); break;
    }
    if (!taken) {
        TranslateMessage(message);
        DispatchMessage(message);
    }
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    auto stop = [](HWND candidate) { return usable(candidate) && (styleOf(candidate) & WS_TABSTOP); };
    HWND next = stepThrough(controlsInOrder(dialog), control, previous != FALSE, stop);
    return next ? next : control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    HWND next = stepThrough(groupOf(dialog, control), control, previous != FALSE, usable);
    return next ? next : control;
}
