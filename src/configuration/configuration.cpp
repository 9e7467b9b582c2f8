// The configuration dialog: the three options, the about box and the change-password dialog.
// The options are written on OK only; a password is written by its own dialog.
#include "configuration/configuration.h"
#include "about/about_box.h"
#include "password/password.h"
#include "settings/settings.h"

#include "platform/kernel.h"
#include "platform/user.h"
#include "program/program.h"
#include "program/resource_ids.h"

namespace {

// The two controls the dialog keeps while it is open.
struct ConfigurationControls {
    HWND setPasswordButton;
    HWND okButton;
};
ConfigurationControls controls;

void openConfiguration(HWND dialog)
{
    loadShellStrings();
    readSettings();
    // Any value but 0 protects (a hand-edited 2 too), and the box shows it as plainly checked,
    // so that one click clears it.
    settings.passwordProtected = settings.passwordProtected != 0 ? 1 : 0;
    SendDlgItemMessage(dialog, IDC_PASSWORD_PROTECTED, BM_SETCHECK, static_cast<WPARAM>(settings.passwordProtected), 0);
    controls.setPasswordButton = GetDlgItem(dialog, IDC_SET_PASSWORD);
    EnableWindow(controls.setPasswordButton, settings.passwordProtected != 0);
    controls.okButton = GetDlgItem(dialog, IDOK);
    CheckRadioButton(dialog, IDC_NO_SOUND, IDC_NO_SOUND + soundModeCount - 1, IDC_NO_SOUND + settings.soundMode);
    SendDlgItemMessage(dialog, IDC_TELETYPE_SOUND, BM_SETCHECK, static_cast<WPARAM>(settings.teletypeSound), 0);
}

// Every key is written, changed or not; a sound mode that no button shows is written back as read.
void saveOptions(HWND dialog)
{
    settings.passwordProtected = static_cast<std::int16_t>(IsDlgButtonChecked(dialog, IDC_PASSWORD_PROTECTED));
    writeSetting(saverSection, shellStrings.pwProtectedKey, static_cast<WORD>(settings.passwordProtected));
    for (std::int16_t mode = 0; mode < soundModeCount; ++mode)
        if (IsDlgButtonChecked(dialog, IDC_NO_SOUND + mode))
            settings.soundMode = mode;
    writeSetting(saverSection, soundWantedKey, static_cast<WORD>(settings.soundMode));
    settings.teletypeSound = static_cast<std::int16_t>(IsDlgButtonChecked(dialog, IDC_TELETYPE_SOUND));
    writeSetting(saverSection, teleTypeKey, static_cast<WORD>(settings.teletypeSound));
}

void flipProtection(HWND dialog)
{
    settings.passwordProtected = static_cast<std::int16_t>(settings.passwordProtected ^ 1);
    CheckDlgButton(dialog, IDC_PASSWORD_PROTECTED, static_cast<UINT>(settings.passwordProtected));
    EnableWindow(controls.setPasswordButton, settings.passwordProtected != 0);
}

// Runs a dialog of the configuration's own over it; afterwards the focus is on OK.
void runChildDialog(HWND dialog, LPCSTR resource, DLGPROC procedure)
{
    DLGPROC instance = MakeProcInstance(procedure, appInstance);
    if (!instance)
        return;
    DialogBox(appInstance, resource, dialog, instance);
    FreeProcInstance(instance);
    SendMessage(dialog, WM_NEXTDLGCTL, controls.okButton.value(), 1);
}

BOOL configurationCommand(HWND dialog, WPARAM id)
{
    switch (id) {
    case IDOK:
        saveOptions(dialog);
        EndDialog(dialog, 1);
        return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case IDC_ABOUT: runChildDialog(dialog, "About", aboutBoxProc); break;
    case IDC_PASSWORD_PROTECTED: flipProtection(dialog); break;
    case IDC_SET_PASSWORD: runChildDialog(dialog, MAKEINTRESOURCE(DLG_CHANGE_PASSWORD), DLGCHANGEPASSWORD); break;
    }
    return FALSE;
}

} // namespace

BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: openConfiguration(dialog); return TRUE;
    case WM_COMMAND: return configurationCommand(dialog, wParam);
    }
    return FALSE;
}

// 1 when the dialog ran; 0 when it could not be started, for want of a procedure instance or
// of a dialog to show.
std::int16_t runConfiguration(HINSTANCE instance, bool ownedByActiveWindow)
{
    DLGPROC procedure = MakeProcInstance(SCREENSAVERCONFIGUREDIALOG, instance);
    if (!procedure)
        return 0;
    HWND owner = ownedByActiveWindow ? GetActiveWindow() : HWND();
    const int result = DialogBox(instance, MAKEINTRESOURCE(DLG_CONFIGURATION), owner, procedure);
    FreeProcInstance(procedure);
    return result == -1 ? 0 : 1;
}
