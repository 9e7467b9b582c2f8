// The configuration dialog: the three options, the about box and the change-password dialog.
// The options are written on OK only; a password is written by its own dialog.
#include "configuration/configuration.h"
#include "about/about_box.h"
#include "password/password.h"
#include "settings/settings.h"

#include "platform/kernel.h"
#include "platform/user.h"
#include "program/program.h"

namespace {

constexpr int configurationResource = 2003;
constexpr int aboutButton = 3, protectedBox = 201, setPasswordId = 202, teletypeBox = 205;
constexpr int noSoundRadio = 207; // + soundMode: 207 none, 208 limited, 209 full
constexpr int soundModes = 3;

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
    SendDlgItemMessage(dialog, protectedBox, BM_SETCHECK, static_cast<WPARAM>(settings.passwordProtected), 0);
    controls.setPasswordButton = GetDlgItem(dialog, setPasswordId);
    EnableWindow(controls.setPasswordButton, settings.passwordProtected != 0);
    controls.okButton = GetDlgItem(dialog, IDOK);
    CheckRadioButton(dialog, noSoundRadio, noSoundRadio + soundModes - 1, noSoundRadio + settings.soundMode);
    SendDlgItemMessage(dialog, teletypeBox, BM_SETCHECK, static_cast<WPARAM>(settings.teletypeSound), 0);
}

// Every key is written, changed or not; a sound mode that no button shows is written back as read.
void saveOptions(HWND dialog)
{
    settings.passwordProtected = static_cast<std::int16_t>(IsDlgButtonChecked(dialog, protectedBox));
    writeSetting(saverSection, shellStrings.pwProtectedKey, static_cast<WORD>(settings.passwordProtected));
    for (std::int16_t mode = 0; mode < soundModes; ++mode)
        if (IsDlgButtonChecked(dialog, noSoundRadio + mode))
            settings.soundMode = mode;
    writeSetting(saverSection, "SoundWanted", static_cast<WORD>(settings.soundMode));
    settings.teletypeSound = static_cast<std::int16_t>(IsDlgButtonChecked(dialog, teletypeBox));
    writeSetting(saverSection, "TeleType", static_cast<WORD>(settings.teletypeSound));
}

void flipProtection(HWND dialog)
{
    settings.passwordProtected = static_cast<std::int16_t>(settings.passwordProtected ^ 1);
    CheckDlgButton(dialog, protectedBox, static_cast<UINT>(settings.passwordProtected));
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
    case aboutButton: runChildDialog(dialog, "About", aboutBoxProc); break;
    case protectedBox: flipProtection(dialog); break;
    case setPasswordId: runChildDialog(dialog, MAKEINTRESOURCE(changePasswordResource), DLGCHANGEPASSWORD); break;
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
    const int result = DialogBox(instance, MAKEINTRESOURCE(configurationResource), owner, procedure);
    FreeProcInstance(procedure);
    return result == -1 ? 0 : 1;
}
