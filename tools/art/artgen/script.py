"""The resource script: string table, dialogs, bitmaps, icon and wave sounds, written in the
standard resource-script syntax and encoded as Windows-1252."""
from . import inventory, texts

# The ids the code shares with the script, relative to resources/.
IDS_HEADER = '../src/program/resource_ids.h'

SHELL_STRINGS = [
    ('IDS_PW_PROTECTED_KEY', 'PWProtected'), ('IDS_PROFILE_FILE', 'control.ini'),
    ('IDS_PASSWORD_SECTION', 'ScreenSaver'), ('IDS_PASSWORD_KEY', 'Password'),
    ('IDS_MISMATCH_TEXT', 'The values for New Password and Retype New Password do not match\n'),
    ('IDS_PASSWORD_CAPTION', 'Change Password'),
    ('IDS_WRONG_OLD_TEXT', 'The value for Old Password is not correct.\n'),
    ('IDS_SAVER_SECTION', 'ScreenSaver.Ossivant'), ('IDS_HELP_FAIL_TEXT', 'Not enough memory to start help.\n'),
    ('IDS_HELP_FILE', 'control.hlp'),
]

DIALOGS = r'''// The about box: a borderless picture; its button is created at run time.
ABOUT DIALOG 48, 2, 100, 132
STYLE WS_POPUP
BEGIN
END

// Configuration dialog.
DLG_CONFIGURATION DIALOG 7, 16, 189, 121
STYLE WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
CAPTION "Ossivant"
BEGIN
    DEFPUSHBUTTON   "OK", 1, 8, 97, 49, 16
    PUSHBUTTON      "About", IDC_ABOUT, 70, 97, 49, 16
    PUSHBUTTON      "Cancel", 2, 131, 97, 49, 16
    GROUPBOX        "Password Options", -1, 4, 7, 182, 30
    PUSHBUTTON      "&Set Password...", IDC_SET_PASSWORD, 116, 16, 66, 16
    AUTOCHECKBOX    "&Password Protected", IDC_PASSWORD_PROTECTED, 9, 20, 78, 10
    GROUPBOX        "Sound Options", -1, 5, 43, 181, 28
    AUTORADIOBUTTON "Full Sound", IDC_FULL_SOUND, 9, 54, 46, 12, WS_GROUP
    AUTORADIOBUTTON "Limited Sound", IDC_LIMITED_SOUND, 67, 54, 57, 12
    AUTORADIOBUTTON "No Sound", IDC_NO_SOUND, 137, 54, 45, 12
    AUTOCHECKBOX    "Play Teletype Sound", IDC_TELETYPE_SOUND, 7, 78, 126, 12, WS_GROUP
END

// Password prompt; its caption and icon are set when it opens.
DLG_PASSWORD_PROMPT DIALOG 250, 175, 170, 96
STYLE WS_POPUP | WS_CAPTION | DS_MODALFRAME
BEGIN
    LTEXT           "The screen saver you are using is password protected.  You must type in the screen saver password to turn off the screen saver.", -1, 31, 3, 140, 40
    LTEXT           "Password:", IDC_PASSWORD_LABEL, 31, 45, 40, 14
    EDITTEXT        IDC_PASSWORD, 71, 45, 80, 14, ES_PASSWORD
    DEFPUSHBUTTON   "OK", 1, 31, 66, 40, 14
    PUSHBUTTON      "Cancel", 2, 111, 66, 40, 14
    CONTROL         "", IDC_WARNING_ICON, "STATIC", SS_ICON, 3, 3, 32, 32
END

// Wrong password box.
DLG_INVALID_PASSWORD DIALOG 8, 16, 174, 79
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
BEGIN
    CONTROL         "", IDC_WARNING_ICON, "STATIC", SS_ICON, 3, 3, 0, 0
    LTEXT           "Incorrect password;    \n    \nCheck your screen saver password and try again.", -1, 40, 3, 130, 40
    DEFPUSHBUTTON   "OK", 1, 70, 50, 40, 14
END

// Change password.
DLG_CHANGE_PASSWORD DIALOG 8, 16, 174, 79
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
CAPTION "Change Password"
BEGIN
    LTEXT           "&Old Password:", IDC_OLD_LABEL, 4, 3, 80, 14
    EDITTEXT        IDC_OLD_PASSWORD, 84, 3, 80, 14, ES_PASSWORD
    LTEXT           "&New Password:", IDC_NEW_LABEL, 4, 21, 80, 14
    EDITTEXT        IDC_NEW_PASSWORD, 84, 21, 80, 14, ES_PASSWORD
    LTEXT           "&Retype New Password:", IDC_RETYPE_LABEL, 4, 39, 80, 14
    EDITTEXT        IDC_RETYPE_PASSWORD, 84, 39, 80, 14, ES_PASSWORD
    DEFPUSHBUTTON   "OK", 1, 4, 59, 40, 14
    PUSHBUTTON      "&Help", IDC_PASSWORD_HELP, 64, 59, 40, 14
    PUSHBUTTON      "Cancel", 2, 124, 59, 40, 14
END
'''


def _quoted(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '""').replace('\n', '\\n') + '"'


def bitmap_names():
    names = []
    for stem in inventory.PART_ORDER:
        count = len(inventory.STILL_PARTS.get(stem, [None] * 20))
        names += [f'{stem}{i:02d}' for i in range(count)]
    names += list(inventory.TILES) + ['m' + p for p in inventory.PIPES] + ['mltri', 'mrtri', 'logo16']
    names += sorted({p[0] for p in inventory.SCHEMATIC}, key=[p[0] for p in inventory.SCHEMATIC].index)
    names += [p[0] for p in inventory.SPARE_PIECES] + list(inventory.ABOUT)
    return names


def script():
    out = ['// Resources of Ossivant. Written by tools/art/generate.py; edit the sources there.', '',
           f'#include "{IDS_HEADER}"', '']
    out += ['STRINGTABLE', 'BEGIN']
    entries = sorted(texts.show_texts().items()) + SHELL_STRINGS
    out += [f'    {i:<5}, {_quoted(text)}' for i, text in entries]
    out += ['END', '', DIALOGS, 'KARDAXMAIN ICON "kardax.ico"', '']
    out += ['// The help file that the change-password dialog opens at topic 9000.', 'CONTROL HELP "control.hlp"', '']
    out += ['SOUND00 WAVE "sound00.wav"', 'SOUND01 WAVE "sound01.wav"', '']
    out += [f'{name.upper():<10} BITMAP "{name}.bmp"' for name in bitmap_names()]
    return ('\r\n'.join(out) + '\r\n').encode('cp1252')
