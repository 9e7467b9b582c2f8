// The change-password dialog: the old password first when one is stored, the new one twice,
// and help on the Help button or F1. The stored form is written the moment OK succeeds.
#include "password/password.h"
#include "password/scrambler.h"
#include "platform/entry.h"

#include "platform/kernel.h"
#include "platform/user.h"
#include "program/program.h"
#include "program/resource_ids.h"
#include "settings/settings.h"

namespace {

// Lets the user replace the stored password. On WM_INITDIALOG the stored form is read into
// passwordState.storedPassword, and whether that is empty decides which fields start enabled, when
// OK is enabled and whether the old password is checked. Edits then reach changeCommand, which
// opens up the next step, and OK runs changePassword: check the old text, compare the two new
// ones, scramble, write. The shell strings must be loaded before the dialog opens, since they name
// the profile, section and key.
constexpr DWORD helpContext = 9000;
// A password that the profile refused is said so, and the dialog stays open: closing it as if
// the password were set would leave the saver guarded by the old one, or by none.
constexpr char notStoredText[] = "The new password could not be stored.\n";

void enableItem(HWND dialog, int id, bool enable) { EnableWindow(GetDlgItem(dialog, id), enable ? TRUE : FALSE); }

bool fieldIsEmpty(HWND dialog, int id) { return GetWindowTextLength(GetDlgItem(dialog, id)) == 0; }

void enableNewFields(HWND dialog, bool enable)
{
    for (int id : {IDC_NEW_PASSWORD, IDC_NEW_LABEL, IDC_RETYPE_PASSWORD, IDC_RETYPE_LABEL})
        enableItem(dialog, id, enable);
}

void openChangeDialog(HWND dialog)
{
    // passwordLimit is 20, so a full entry and its terminator just fit the 21-byte buffers that
    // changePassword reads into.
    for (int id : {IDC_OLD_PASSWORD, IDC_NEW_PASSWORD, IDC_RETYPE_PASSWORD})
        PostMessage(GetDlgItem(dialog, id), EM_LIMITTEXT, passwordLimit, 0);
    // A missing key yields the empty default, which the rest of the dialog takes as no password
    // stored.
    GetPrivateProfileString(shellStrings.passwordSection, shellStrings.passwordKey, "", passwordState.storedPassword,
                            sizeof passwordState.storedPassword, shellStrings.profileFile);
    if (passwordState.storedPassword[0]) {
        enableNewFields(dialog, false);
        SetFocus(GetDlgItem(dialog, IDC_OLD_PASSWORD));
        return;
    }
    enableItem(dialog, IDC_OLD_PASSWORD, false);
    enableItem(dialog, IDC_OLD_LABEL, false);
    // Cancel becomes the default button while OK is disabled; newPasswordEdited moves the default
    // to OK once text is typed.
    SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0);
    enableItem(dialog, IDOK, false);
    SetFocus(GetDlgItem(dialog, IDC_NEW_PASSWORD));
}

// With no password stored, OK is of use only once a new one has been typed.
void newPasswordEdited(HWND dialog)
{
    if (passwordState.storedPassword[0]) {
        enableItem(dialog, IDOK, true);
        return;
    }
    const bool typed = !fieldIsEmpty(dialog, IDC_NEW_PASSWORD);
    SendMessage(dialog, DM_SETDEFID, static_cast<WPARAM>(typed ? IDOK : IDCANCEL), 0);
    enableItem(dialog, IDOK, typed);
}

void closeHelp(HWND dialog)
{
    if (passwordState.helpOpened)
        WinHelp(dialog, shellStrings.helpFile, HELP_QUIT, 0);
}

// Focus moves only after the fields are emptied. Emptying the old field notifies the dialog, and
// changeCommand then disables the new fields again.
void refuse(HWND dialog, LPCSTR text, std::initializer_list<int> emptied, int focus)
{
    MessageBox(dialog, text, shellStrings.passwordCaption, MB_ICONHAND);
    for (int id : emptied)
        SetDlgItemText(dialog, id, "");
    SetFocus(GetDlgItem(dialog, focus));
}

// TRUE when the new password has been written and the dialog ends.
BOOL changePassword(HWND dialog)
{
    char oldText[passwordLimit + 1], newText[passwordLimit + 1], retyped[passwordLimit + 1];
    GetDlgItemText(dialog, IDC_OLD_PASSWORD, oldText, sizeof oldText);
    // The profile holds only the scrambled form, so the typed text is scrambled in place before
    // the two are compared.
    scramblePassword(oldText);
    GetDlgItemText(dialog, IDC_NEW_PASSWORD, newText, sizeof newText);
    GetDlgItemText(dialog, IDC_RETYPE_PASSWORD, retyped, sizeof retyped);
    if (passwordState.storedPassword[0] && lstrcmpi(oldText, passwordState.storedPassword) != 0) {
        refuse(dialog, shellStrings.wrongOldText, {IDC_NEW_PASSWORD, IDC_RETYPE_PASSWORD, IDC_OLD_PASSWORD},
               IDC_OLD_PASSWORD);
        return FALSE;
    }
    if (lstrcmpi(newText, retyped) != 0) {
        refuse(dialog, shellStrings.mismatchText, {IDC_NEW_PASSWORD, IDC_RETYPE_PASSWORD}, IDC_NEW_PASSWORD);
        return FALSE;
    }
    // Scrambling overwrites newText, so it has to follow the comparison with the plain retyped
    // text.
    scramblePassword(newText);
    if (!WritePrivateProfileString(shellStrings.passwordSection, shellStrings.passwordKey, newText,
                                   shellStrings.profileFile)) {
        MessageBox(dialog, notStoredText, shellStrings.passwordCaption, MB_ICONHAND);
        return FALSE;
    }
    // EndDialog only marks the dialog for closing, so its handle still serves WinHelp in
    // closeHelp.
    EndDialog(dialog, 1);
    closeHelp(dialog);
    return TRUE;
}

void requestHelp(HWND dialog)
{
    passwordState.helpOpened = WinHelp(dialog, shellStrings.helpFile, HELP_CONTEXT, helpContext);
    if (!passwordState.helpOpened)
        MessageBox(dialog, shellStrings.helpFailText, passwordTitle, MB_OK);
}

BOOL changeCommand(HWND dialog, WPARAM id)
{
    switch (id) {
    // The notification code is not looked at: each notification from the field recomputes the
    // state from its current length, so repeats change nothing.
    case IDC_OLD_PASSWORD: enableNewFields(dialog, !fieldIsEmpty(dialog, IDC_OLD_PASSWORD)); break;
    case IDC_NEW_PASSWORD: newPasswordEdited(dialog); break;
    case IDOK: return changePassword(dialog);
    case IDCANCEL:
        EndDialog(dialog, 0);
        closeHelp(dialog);
        break;
    case IDC_PASSWORD_HELP: requestHelp(dialog); break;
    }
    return FALSE;
}

} // namespace

BOOL DLGCHANGEPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    // A zero helpMessage is ruled out first, as it would otherwise match WM_NULL, which is 0.
    if (helpMessage && message == helpMessage) {
        requestHelp(dialog);
        return FALSE;
    }
    switch (message) {
    // FALSE keeps the focus that openChangeDialog has set; TRUE would let the dialog manager
    // choose it.
    case WM_INITDIALOG: openChangeDialog(dialog); return FALSE;
    case WM_COMMAND: return changeCommand(dialog, wParam);
    }
    return FALSE;
}

// Returns 1 when the dialog ran, even if cancelled (result 0), and 0 when there was no procedure
// instance or DialogBox gave -1.
std::int16_t runChangePassword(HINSTANCE instance)
{
    loadShellStrings();
    DLGPROC procedure = MakeProcInstance(DLGCHANGEPASSWORD, instance);
    if (!procedure)
        return 0;
    const int result = DialogBox(instance, MAKEINTRESOURCE(DLG_CHANGE_PASSWORD), GetActiveWindow(), procedure);
    FreeProcInstance(procedure);
    return result == -1 ? 0 : 1;
}
