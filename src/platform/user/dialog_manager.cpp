// The dialog manager: dialogs built from templates in dialog units, the modal loop nested on
// the one thread, the default dialog handling and the dialog keyboard (tab order, groups,
// Enter, Esc and mnemonics).
#include "user/dialog_manager.h"

#include "gdi/font.h"
#include "kernel/dialog_template.h"
#include "platform/kernel.h"
#include "user/control_painter.h"
#include "user/input.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

namespace platform::user {
namespace {

struct DialogRecord {
    DialogInfo info;
    DLGPROC procedure = nullptr;
    HWND owner;
    bool disabledOwner = false;
    bool modal = false;
    bool ended = false;
    bool cancelSent = false;
    int result = 0;
};

struct DialogTable {
    std::map<WORD, DialogRecord> byWindow;
    std::vector<HWND> modalStack; // bottom first
    bool cancelling = false;
};

DialogTable& dialogs()
{
    static DialogTable table;
    return table;
}

DialogRecord* recordOf(HWND window)
{
    auto found = dialogs().byWindow.find(window.value());
    return found == dialogs().byWindow.end() || !findWindow(window) ? nullptr : &found->second;
}

std::int16_t int16(int value) { return static_cast<std::int16_t>(value); }

// ---- Controls of a dialog, in template order.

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

LRESULT dialogCode(HWND control, const MSG* message = nullptr)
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

// ---- Focus inside a dialog.

void focusControl(HWND control)
{
    if (!control)
        return;
    SetFocus(control);
    if (dialogCode(control) & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

HWND firstTabStop(HWND dialog) { return GetNextDlgTabItem(dialog, HWND(), FALSE); }

void restoreFocus(HWND dialog, DialogRecord& record)
{
    HWND saved = record.info.savedFocus;
    if (!saved || !IsChild(dialog, saved) || !usable(saved))
        saved = firstTabStop(dialog);
    if (saved)
        focusControl(saved);
}

void saveFocus(HWND dialog, DialogRecord& record)
{
    HWND focus = GetFocus();
    if (focus && IsChild(dialog, focus))
        record.info.savedFocus = focus;
}

void repaintPushButtons(HWND dialog)
{
    for (HWND control : controlsInOrder(dialog))
        if (isPushButton(control))
            InvalidateRect(control, nullptr, FALSE);
}

// ---- Commands the keyboard sends.

void sendCommand(HWND dialog, int id, HWND control, WORD code)
{
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(control.value(), code));
}

void pressButton(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    if (control && (styleOf(control) & WS_DISABLED))
        return;
    sendCommand(dialog, id, control, BN_CLICKED);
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

// ---- Default handling.

void setDefaultButton(HWND dialog, DialogRecord& record, WORD id)
{
    record.info.defaultId = id;
    repaintPushButtons(dialog);
}

LRESULT nextControlMessage(HWND dialog, WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(static_cast<DWORD>(lParam)))
        focusControl(HWND(wParam));
    else
        focusControl(GetNextDlgTabItem(dialog, controlOf(dialog, GetFocus()), wParam != 0));
    return 0;
}

LRESULT defaultDialogHandling(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogRecord* record = recordOf(dialog);
    if (!record)
        return DefWindowProc(dialog, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG: return FALSE;
    case WM_CLOSE: pressButton(dialog, IDCANCEL); return 0;
    case DM_GETDEFID:
        return record->info.defaultId ? static_cast<LRESULT>(MAKELONG(record->info.defaultId, DC_HASDEFID)) : 0;
    case DM_SETDEFID: setDefaultButton(dialog, *record, wParam); return TRUE;
    case WM_NEXTDLGCTL: return nextControlMessage(dialog, wParam, lParam);
    case WM_ACTIVATE:
        if (wParam != WA_INACTIVE)
            restoreFocus(dialog, *record);
        else
            saveFocus(dialog, *record);
        return 0;
    case WM_SETFOCUS: restoreFocus(dialog, *record); return 0;
    case WM_SHOWWINDOW:
        if (!wParam)
            saveFocus(dialog, *record);
        return DefWindowProc(dialog, message, wParam, lParam);
    }
    return DefWindowProc(dialog, message, wParam, lParam);
}

// What the dialog's window answers for a message its procedure handled.
LRESULT handledResult(HWND dialog, UINT message, BOOL handled)
{
    switch (message) {
    case WM_INITDIALOG:
    case WM_CTLCOLOR: return handled;
    }
    return GetWindowLong(dialog, DWL_MSGRESULT);
}

// ---- Templates.

std::optional<DialogTemplate> loadTemplate(HINSTANCE instance, LPCSTR name)
{
    HRSRC found = FindResource(instance, name, RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(instance, found) : HGLOBAL();
    const auto* bytes = static_cast<const BYTE*>(LockResource(loaded));
    std::optional<DialogTemplate> decoded;
    if (bytes)
        decoded = decodeDialogTemplate(std::span(bytes, SizeofResource(instance, found)));
    if (loaded) {
        GlobalUnlock(loaded);
        FreeResource(loaded);
    }
    return decoded;
}

std::string nameOfTemplate(LPCSTR name)
{
    if (IS_INTRESOURCE(name))
        return std::to_string(platform::numberOfPointer(name));
    std::string text(name);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

RECT unitsToPixels(int x, int y, int cx, int cy)
{
    RECT rect{int16(x), int16(y), int16(x + cx), int16(y + cy)};
    MapDialogRect(HWND(), &rect);
    return rect;
}

// The window rectangle on the screen: the template's box is the client area, placed in the
// owner's client area (the screen's without an owner), with the frame around it, and moved
// back onto the screen where it would stand off it.
RECT dialogWindowRect(const DialogTemplate& dialog, DWORD exStyle, HWND owner)
{
    RECT client = unitsToPixels(dialog.x, dialog.y, dialog.cx, dialog.cy);
    POINT origin{0, 0};
    if (owner && !(dialog.style & DS_ABSALIGN))
        ClientToScreen(owner, &origin);
    Box insets = clientInsets(dialog.style, exStyle);
    int left = client.left + origin.x - insets.left;
    int top = client.top + origin.y - insets.top;
    int width = client.right - client.left + insets.left + insets.right;
    int height = client.bottom - client.top + insets.top + insets.bottom;
    left = std::max(0, std::min(left, GetSystemMetrics(SM_CXSCREEN) - width));
    top = std::max(0, std::min(top, GetSystemMetrics(SM_CYSCREEN) - height));
    return RECT{int16(left), int16(top), int16(left + width), int16(top + height)};
}

bool createControls(HWND dialog, const DialogTemplate& dialogTemplate, HINSTANCE instance, DialogRecord& record)
{
    for (const DialogItem& item : dialogTemplate.items) {
        RECT rect = unitsToPixels(item.x, item.y, item.cx, item.cy);
        HWND control =
            CreateWindowEx(0, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, dialog, HMENU(item.id), instance, nullptr);
        if (!control)
            return false;
        if (item.className == "button" && (item.style & 0x0F) == BS_DEFPUSHBUTTON && !record.info.defaultId)
            record.info.defaultId = item.id;
    }
    return true;
}

HWND createFromTemplate(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC procedure)
{
    std::optional<DialogTemplate> dialogTemplate = loadTemplate(instance, name);
    if (!dialogTemplate)
        return HWND();
    DWORD exStyle = (dialogTemplate->style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
    HWND dialog = createDialogWindow(DialogFrame{.name = nameOfTemplate(name),
                                                 .style = dialogTemplate->style,
                                                 .rect = dialogWindowRect(*dialogTemplate, exStyle, owner),
                                                 .caption = dialogTemplate->caption,
                                                 .owner = owner,
                                                 .instance = instance,
                                                 .procedure = procedure});
    if (!dialog)
        return HWND();
    if (!createControls(dialog, *dialogTemplate, instance, *recordOf(dialog))) {
        DestroyWindow(dialog);
        return HWND();
    }
    return dialog;
}

// ---- The modal loop.

bool isTopModal(HWND dialog)
{
    const auto& stack = dialogs().modalStack;
    return !stack.empty() && stack.back() == dialog;
}

bool loopGoesOn(HWND dialog)
{
    DialogRecord* record = recordOf(dialog);
    if (!record || record->ended)
        return false;
    if (dialogs().cancelling && isTopModal(dialog) && !record->cancelSent) {
        record->cancelSent = true;
        pressButton(dialog, IDCANCEL);
        return !record->ended && recordOf(dialog);
    }
    return true;
}

// A message for a modeless dialog (the help viewer) gets its dialog keyboard too.
bool modelessDialogMessage(MSG& message)
{
    std::vector<HWND> modeless;
    for (auto& [value, record] : dialogs().byWindow)
        if (!record.modal)
            modeless.push_back(HWND(value));
    return std::any_of(modeless.begin(), modeless.end(),
                       [&](HWND dialog) { return IsDialogMessage(dialog, &message); });
}

void runLoop(HWND dialog, int filterCode)
{
    MSG message;
    while (loopGoesOn(dialog)) {
        if (!GetMessage(&message, HWND(), 0, 0)) {
            // The program is ending: the quit message is left for the program's own loop.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (CallMsgFilter(&message, filterCode))
            continue;
        if (!IsDialogMessage(dialog, &message) && !modelessDialogMessage(message)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
}

void enableOwnerAgain(DialogRecord& record)
{
    if (record.disabledOwner && findWindow(record.owner))
        EnableWindow(record.owner, TRUE);
    record.disabledOwner = false;
}

} // namespace

HWND createDialogWindow(const DialogFrame& frame)
{
    DWORD exStyle = (frame.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
    const RECT& rect = frame.rect;
    HWND dialog =
        CreateWindowEx(exStyle, dialogClassName, frame.caption.c_str(), frame.style & ~WS_VISIBLE, rect.left, rect.top,
                       rect.right - rect.left, rect.bottom - rect.top, frame.owner, HMENU(), frame.instance, nullptr);
    if (!dialog)
        return HWND();
    dialogs().byWindow[dialog.value()] = DialogRecord{
        .info = {.kind = frame.kind, .templateName = frame.name}, .procedure = frame.procedure, .owner = frame.owner};
    return dialog;
}

bool isModeless(HWND dialog)
{
    DialogRecord* record = recordOf(dialog);
    return record && !record->modal;
}

DialogInfo* dialogInfo(HWND window)
{
    DialogRecord* record = recordOf(window);
    return record ? &record->info : nullptr;
}

LRESULT dialogWindowProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogRecord* record = recordOf(dialog);
    BOOL handled = FALSE;
    if (record && record->procedure) {
        SetWindowLong(dialog, DWL_MSGRESULT, 0);
        handled = record->procedure(dialog, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        std::erase(dialogs().modalStack, dialog);
        dialogs().byWindow.erase(dialog.value());
    }
    if (handled)
        return handledResult(dialog, message, handled);
    return defaultDialogHandling(dialog, message, wParam, lParam);
}

std::vector<HWND> openDialogs()
{
    std::vector<HWND> open;
    for (auto& [value, record] : dialogs().byWindow)
        if (findWindow(HWND(value)) && IsWindowVisible(HWND(value)))
            open.push_back(HWND(value));
    std::sort(open.begin(), open.end(), [](HWND a, HWND b) { return isBelow(*findWindow(a), *findWindow(b)); });
    return open;
}

bool deferFocus(Window& topLevel, HWND control)
{
    DialogRecord* record = recordOf(topLevel.handle);
    if (!record || (topLevel.style & WS_VISIBLE) || control == topLevel.handle)
        return false;
    record->info.savedFocus = control;
    return true;
}

void dialogFocusChanged(HWND from, HWND to)
{
    for (HWND window : {from, to})
        if (Window* record = findWindow(window); record && (record->style & WS_CHILD) && recordOf(record->parent))
            repaintPushButtons(record->parent);
    // The dialog remembers the last of its controls to have the focus, whatever takes the focus
    // away afterwards (a box over it disables it and leaves the focus nowhere for a moment).
    if (Window* record = findWindow(to); record && (record->style & WS_CHILD))
        if (DialogRecord* dialog = recordOf(topLevelOf(*record).handle))
            dialog->info.savedFocus = to;
}

bool showsDefaultLook(HWND button)
{
    const Window* window = findWindow(button);
    if (!window || !isPushButton(button))
        return false;
    HWND focus = GetFocus();
    if (focus == button)
        return true;
    DialogRecord* record = recordOf(window->parent);
    if (!record) // a button outside a dialog shows the style it was given
        return (window->style & 0x0F) == BS_DEFPUSHBUTTON;
    bool focusOnPushButton = focus && IsChild(window->parent, focus) && isPushButton(focus);
    return !focusOnPushButton && record->info.defaultId == window->id;
}

bool isPushButton(HWND window) { return (dialogCode(window) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

bool cancelOpenDialogs()
{
    if (dialogs().modalStack.empty())
        return false;
    dialogs().cancelling = true;
    PostMessage(HWND(), WM_NULL, 0, 0); // wakes the innermost loop
    return true;
}

int runModal(HWND dialog, HWND owner, LPARAM initParam, int filterCode)
{
    DialogRecord* record = recordOf(dialog);
    if (!record)
        return -1;
    record->modal = true;
    dialogs().modalStack.push_back(dialog);
    HWND first = firstTabStop(dialog);
    if (SendMessage(dialog, WM_INITDIALOG, first.value(), initParam) && first)
        focusControl(first);
    bool disabledOwner = false;
    if ((record = recordOf(dialog)) && !record->ended) {
        if (owner && IsWindowEnabled(owner)) {
            EnableWindow(owner, FALSE);
            record->disabledOwner = disabledOwner = true;
        }
        ShowWindow(dialog, SW_SHOWNORMAL);
        runLoop(dialog, filterCode);
    }
    record = recordOf(dialog);
    // A dialog destroyed from outside (the program ending) counts as cancelled.
    int result = record ? record->result : 0;
    if (record)
        enableOwnerAgain(*record);
    else if (disabledOwner && findWindow(owner))
        EnableWindow(owner, TRUE);
    std::erase(dialogs().modalStack, dialog);
    if (dialogs().modalStack.empty())
        dialogs().cancelling = false;
    DestroyWindow(dialog);
    return result;
}

void forgetDialogs() { dialogs() = DialogTable{}; }

} // namespace platform::user

using namespace platform::user;

int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure, LPARAM initParam)
{
    Window* ownerRecord = findWindow(owner);
    HWND topOwner = ownerRecord ? topLevelOf(*ownerRecord).handle : HWND();
    HWND dialog = createFromTemplate(instance, templateName, topOwner, procedure);
    if (!dialog)
        return -1;
    return runModal(dialog, topOwner, initParam, MSGF_DIALOGBOX);
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure)
{
    return DialogBoxParam(instance, templateName, owner, procedure, 0);
}

BOOL EndDialog(HWND dialog, int result)
{
    DialogRecord* record = recordOf(dialog);
    if (!record)
        return FALSE;
    record->result = result;
    record->ended = true;
    if (record->modal && IsWindowVisible(dialog)) {
        // The owner takes the activation back as the dialog goes.
        enableOwnerAgain(*record);
        ShowWindow(dialog, SW_HIDE);
    }
    return TRUE;
}

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return defaultDialogHandling(dialog, message, wParam, lParam);
}

BOOL IsDialogMessage(HWND dialog, MSG* message)
{
    if (!message || !recordOf(dialog) || (message->hwnd != dialog && !IsChild(dialog, message->hwnd)))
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

LONG GetDialogBaseUnits()
{
    const platform::gdi::GlyphSet* glyphs = platform::gdi::glyphsForDrawing(painter::dialogFont());
    if (!glyphs)
        return 0;
    return static_cast<LONG>(
        MAKELONG(static_cast<WORD>(glyphs->averageWidth()), static_cast<WORD>(glyphs->metrics().height)));
}

void MapDialogRect(HWND, RECT* rect)
{
    if (!rect)
        return;
    DWORD units = static_cast<DWORD>(GetDialogBaseUnits());
    int baseX = LOWORD(units);
    int baseY = HIWORD(units);
    rect->left = static_cast<std::int16_t>(rect->left * baseX / 4);
    rect->right = static_cast<std::int16_t>(rect->right * baseX / 4);
    rect->top = static_cast<std::int16_t>(rect->top * baseY / 8);
    rect->bottom = static_cast<std::int16_t>(rect->bottom * baseY / 8);
}

HWND GetDlgItem(HWND dialog, int id)
{
    for (HWND control : controlsInOrder(dialog))
        if (findWindow(control)->id == static_cast<WORD>(id))
            return control;
    return HWND();
}

int GetDlgCtrlID(HWND control)
{
    const Window* window = findWindow(control);
    return window ? window->id : 0;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessage(control, message, wParam, lParam) : 0;
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size)
{
    if (buffer && size > 0)
        buffer[0] = '\0';
    HWND control = GetDlgItem(dialog, id);
    return control ? GetWindowText(control, buffer, size) : 0;
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text)
{
    if (HWND control = GetDlgItem(dialog, id))
        SetWindowText(control, text);
}

void CheckDlgButton(HWND dialog, int id, UINT check) { SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0); }

void CheckRadioButton(HWND dialog, int first, int last, int check)
{
    for (int id = first; id <= last; ++id)
        SendDlgItemMessage(dialog, id, BM_SETCHECK, id == check ? 1 : 0, 0);
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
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
