// The dialog manager: the records of the dialogs, the focus inside them, the default dialog
// handling, and the modal loop nested on the one thread. Templates and the keyboard have files
// of their own.
#include "user/dialog_manager.h"

#include "user/dialog_keyboard.h"

#include <algorithm>
#include <map>

namespace platform::user {
namespace {

struct DialogRecord {
    DialogInfo info;
    DLGPROC procedure = nullptr;
    HWND owner;
    // Set only when runModal itself disabled the owner. An owner that was already disabled is left
    // that way when the dialog ends.
    bool disabledOwner = false;
    bool modal = false;
    bool ended = false;
    // Limits the cancel to one per dialog; without it, a dialog that ignores IDCANCEL would be
    // sent another on every turn of its loop.
    bool cancelSent = false;
    int result = 0;
};

struct DialogTable {
    std::map<WORD, DialogRecord> byWindow;
    std::vector<HWND> modalStack; // bottom first
    // Stays set while the nested loops unwind, so each dialog is cancelled as it becomes the top
    // one; runModal clears it once the stack is empty.
    bool cancelling = false;
};

DialogTable& dialogs()
{
    static DialogTable table;
    return table;
}

// Null also when a record exists but its window is gone. The pointer lasts until WM_NCDESTROY
// erases the record, so look it up again after anything that can run a dialog procedure.
DialogRecord* recordOf(HWND window)
{
    auto found = dialogs().byWindow.find(window.value());
    return found == dialogs().byWindow.end() || !findWindow(window) ? nullptr : &found->second;
}

// ---- Focus inside a dialog.

HWND firstTabStop(HWND dialog) { return GetNextDlgTabItem(dialog, HWND(), FALSE); }

void restoreFocus(HWND dialog, DialogRecord& record)
{
    HWND saved = record.info.savedFocus;
    // The saved control may have been destroyed, hidden or disabled since, and then the first tab
    // stop takes its place. With no tab stop either, the focus stays where it is.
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
    // Which button has the default look depends on the focus and the default id together, so a
    // change to either can alter two buttons at once. All push buttons are redrawn rather than
    // working out which.
    for (HWND control : controlsInOrder(dialog))
        if (isPushButton(control))
            InvalidateRect(control, nullptr, FALSE);
}

// ---- Default handling.

void setDefaultButton(HWND dialog, DialogRecord& record, WORD id)
{
    record.info.defaultId = id;
    repaintPushButtons(dialog);
}

LRESULT nextControlMessage(HWND dialog, WPARAM wParam, LPARAM lParam)
{
    // A nonzero low word in lParam makes wParam the handle of the control to focus. Otherwise
    // wParam is a direction: zero for the next tab stop, nonzero for the previous one.
    if (LOWORD(static_cast<DWORD>(lParam)))
        focusControl(HWND(wParam));
    else
        focusControl(GetNextDlgTabItem(dialog, controlOf(dialog, GetFocus()), wParam != 0));
    return 0;
}

LRESULT defaultDialogHandling(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogRecord* record = recordOf(dialog);
    // There is no record while CreateWindowEx is still running, nor once dialogWindowProcedure has
    // erased it on WM_NCDESTROY.
    if (!record)
        return DefWindowProc(dialog, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG: return FALSE;
    // Closing only sends the Cancel command and leaves ending the dialog to its procedure. If the
    // Cancel button is disabled, pressButton sends nothing and the dialog stays open.
    case WM_CLOSE: pressButton(dialog, IDCANCEL); return 0;
    case DM_GETDEFID:
        // The id goes in the low word and DC_HASDEFID in the high one, which is what
        // enterCommandId checks. A plain 0 means no default button, and Enter then sends IDOK.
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
    // For these two the procedure's return value is itself the answer. For other messages it only
    // says "handled", and the answer is what the procedure stored in DWL_MSGRESULT.
    switch (message) {
    case WM_INITDIALOG:
    case WM_CTLCOLOR: return handled;
    }
    return GetWindowLong(dialog, DWL_MSGRESULT);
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
    // Only the innermost dialog is cancelled, since the loops of those beneath it cannot go on
    // until it returns.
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
    // The handles are copied out first because IsDialogMessage dispatches messages, which can
    // create or destroy dialogs and so change the map during the walk.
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
        // A message the filter takes goes no further: neither the dialog keyboard nor the target
        // window sees it.
        if (CallMsgFilter(&message, filterCode))
            continue;
        // IsDialogMessage translates and dispatches whatever it accepts, so only a message that no
        // dialog claims is dispatched here. Doing it for the others would deliver them twice.
        if (!IsDialogMessage(dialog, &message) && !modelessDialogMessage(message)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
}

// Clearing the flag makes a second call do nothing, so EndDialog and runModal can both call this
// for the same dialog.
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
    // The record is stored after the window exists, so the dialog procedure sees none of the
    // messages sent during creation. Assigning also replaces any old record left under a reused
    // handle value.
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
        // Cleared before each call, so a procedure that handles a message without setting a result
        // answers 0 and not the result of an earlier message.
        SetWindowLong(dialog, DWL_MSGRESULT, 0);
        handled = record->procedure(dialog, message, wParam, lParam);
    }
    // The record goes only after the procedure has had its last message. From here on the pointer
    // fetched above may dangle and must not be used.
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
    // The map runs in order of handle value, which says nothing about stacking, so the list is
    // sorted to put a dialog before those above it.
    std::sort(open.begin(), open.end(), [](HWND a, HWND b) { return isBelow(*findWindow(a), *findWindow(b)); });
    return open;
}

// For a dialog still hidden, the focus is only noted, and restoreFocus applies it on activation.
// False tells the caller that nothing was deferred.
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
    // Both ends of the move are repainted, because the button losing the focus may lose the
    // default look and the one gaining it takes that look over.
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
    // A focused push button takes the look from the default one. With default id 1, button 1 has
    // it while an edit has the focus, but loses it when the focus moves to button 2.
    bool focusOnPushButton = focus && IsChild(window->parent, focus) && isPushButton(focus);
    return !focusOnPushButton && record->info.defaultId == window->id;
}

// The control is asked instead of reading its style, since the low style bits of a static can
// equal those of a push button.
bool isPushButton(HWND window) { return (dialogCode(window) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

// Returns before any dialog has closed; the loops do the work as they next run. False means no
// modal dialog was open.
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
    // Marked before WM_INITDIALOG is sent, as the procedure may already call EndDialog or run a
    // nested loop, which would otherwise treat this dialog as modeless.
    record->modal = true;
    dialogs().modalStack.push_back(dialog);
    HWND first = firstTabStop(dialog);
    // A procedure that has set the focus itself returns FALSE to keep it; any other answer puts it
    // on the first tab stop.
    if (SendMessage(dialog, WM_INITDIALOG, first.value(), initParam) && first)
        focusControl(first);
    // A copy outside the record, so the owner can still be enabled if the dialog and its record
    // are destroyed during the loop.
    bool disabledOwner = false;
    // WM_INITDIALOG may have ended or destroyed the dialog. It is then never shown and its owner
    // never disabled.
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
    // While outer dialogs remain, the flag is kept so that their loops cancel them in turn.
    if (dialogs().modalStack.empty())
        dialogs().cancelling = false;
    DestroyWindow(dialog);
    return result;
}

void forgetDialogs() { dialogs() = DialogTable{}; }

} // namespace platform::user

using namespace platform::user;

// Only notes the result and hides a visible modal dialog. The window lives on until its loop sees
// the flag and runModal destroys it, so the calling procedure can still use it.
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

HWND GetDlgItem(HWND dialog, int id)
{
    // Ids are compared as 16-bit values, so -1 finds a control with id 0xFFFF. Among duplicates
    // the first in template order wins.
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
    // A missing control gives 0, which the caller cannot tell from a control that answered 0.
    return control ? SendMessage(control, message, wParam, lParam) : 0;
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size)
{
    // Emptied first, so the caller reads an empty string even when the control does not exist.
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
    // Both ends are included. With 101 to 103 and check 102, the buttons get 0, 1 and 0; a check
    // outside the range clears them all.
    for (int id = first; id <= last; ++id)
        SendDlgItemMessage(dialog, id, BM_SETCHECK, id == check ? 1 : 0, 0);
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}
