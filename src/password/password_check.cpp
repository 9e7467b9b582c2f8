// The check on the saver's way out: when protection is on, a prompt over the running show,
// and the box that reports a wrong password.
#include "password/password.h"
#include "password/scrambler.h"

#include "platform/kernel.h"
#include "platform/user.h"
#include "program/program.h"
#include "program/resource_ids.h"
#include "settings/settings.h"

PasswordState passwordState;

namespace {

// A profile that is there but cannot be read may hold protection on and the password both, so
// the saver errs on the safe side: protection stays on, no password can be checked, and the
// saver runs on until it is ended from outside (a signal, the session's end).
constexpr char unreadableText[] = "The settings file cannot be read, so no password can be checked.\n"
                                  "The screen saver stays on.";

void centreOnScreen(HWND dialog)
{
    RECT frame;
    GetWindowRect(dialog, &frame);
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2 + (frame.left - frame.right) / 2;
    const int y = GetSystemMetrics(SM_CYSCREEN) / 2 + (frame.top - frame.bottom) / 2;
    MoveWindow(dialog, x, y, frame.right - frame.left, frame.bottom - frame.top, FALSE);
}

void openPrompt(HWND dialog)
{
    SendDlgItemMessage(dialog, IDC_WARNING_ICON, STM_SETICON, LoadIcon(HINSTANCE(), IDI_EXCLAMATION).value(), 0);
    SetWindowText(dialog, passwordTitle);
    centreOnScreen(dialog);
    PostMessage(GetDlgItem(dialog, IDC_PASSWORD), EM_LIMITTEXT, passwordLimit, 0);
    ShowWindow(dialog, SW_SHOWNORMAL);
}

// A wrong password is reported and closes the prompt all the same: the next input opens a new one.
void checkTypedPassword(HWND dialog)
{
    char typed[passwordLimit + 1];
    char stored[passwordLimit + 1];
    GetDlgItemText(dialog, IDC_PASSWORD, typed, sizeof typed);
    GetPrivateProfileString(shellStrings.passwordSection, shellStrings.passwordKey, "", stored, sizeof stored,
                            shellStrings.profileFile);
    scramblePassword(typed);
    if (!lstrcmpi(typed, stored)) {
        EndDialog(dialog, 1);
        return;
    }
    passwordState.invalidBoxUp = 1;
    DialogBox(appInstance, MAKEINTRESOURCE(DLG_INVALID_PASSWORD), dialog, DLGINVALIDPASSWORD);
    passwordState.invalidBoxUp = 0;
    EndDialog(dialog, 0);
}

// Commands that would switch away from the prompt or close it.
BOOL refusedByPrompt(WPARAM command)
{
    switch (command & 0xFFF0) {
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW: return !passwordState.invalidBoxUp;
    case SC_CLOSE:
    case SC_TASKLIST:
    case SC_HOTKEY: return TRUE;
    }
    return FALSE;
}

BOOL refusedByInvalidBox(WPARAM command)
{
    switch (command & 0xFFF0) {
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW:
    case SC_TASKLIST:
    case SC_HOTKEY: return TRUE;
    }
    return FALSE;
}

bool profileUnreadable() { return platform::profileUnreadable(shellStrings.profileFile); }

// The profile, not the settings in memory, says whether protection is on, at each use.
bool protectionOn()
{
    return GetPrivateProfileInt(saverSection, shellStrings.pwProtectedKey, 0, shellStrings.profileFile) != 0 ||
           profileUnreadable();
}

} // namespace

void holdInputWhileProtected(bool saverRunning)
{
    SystemParametersInfo(SPI_SCREENSAVERRUNNING, saverRunning && protectionOn() ? 1u : 0u, nullptr, 0);
}

std::int16_t checkPasswordOnExit(HWND window)
{
    if (!protectionOn())
        return 1;
    if (profileUnreadable()) {
        MessageBox(window, unreadableText, passwordTitle, MB_OK | MB_ICONHAND);
        return 0;
    }
    DLGPROC prompt = MakeProcInstance(DLGGETPASSWORD, appInstance);
    if (!prompt)
        return 0;
    HINSTANCE instance(GetWindowWord(window, GWW_HINSTANCE));
    const int result = DialogBox(instance, MAKEINTRESOURCE(DLG_PASSWORD_PROMPT), window, prompt);
    FreeProcInstance(prompt);
    return result == 1 ? 1 : 0; // a prompt that could not be made (-1) never lets the saver close
}

BOOL DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE:
        // The prompt keeps the activation, except to the invalid-password box.
        return wParam == 0 && !passwordState.invalidBoxUp;
    case WM_INITDIALOG: openPrompt(dialog); return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            checkTypedPassword(dialog);
            return TRUE;
        }
        if (wParam == IDCANCEL)
            EndDialog(dialog, 0);
        return FALSE;
    case WM_SYSCOMMAND: return refusedByPrompt(wParam);
    }
    return FALSE;
}

BOOL DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_NCACTIVATE: return wParam == 0 && !passwordState.invalidBoxClosed;
    case WM_INITDIALOG:
        passwordState.invalidBoxClosed = 0;
        SendDlgItemMessage(dialog, IDC_WARNING_ICON, STM_SETICON, LoadIcon(HINSTANCE(), IDI_HAND).value(), 0);
        ShowWindow(dialog, SW_SHOWNORMAL);
        SetWindowText(dialog, passwordTitle);
        return TRUE;
    case WM_COMMAND:
        passwordState.invalidBoxClosed = 1;
        EndDialog(dialog, 1);
        return TRUE;
    case WM_SYSCOMMAND: return refusedByInvalidBox(wParam);
    }
    return FALSE;
}
