"""The resource script: string table, dialogs, bitmaps, icon and wave sounds, written in the
standard resource-script syntax and encoded as Windows-1252."""
from . import inventory, texts

SHELL_STRINGS = [
    (1000, 'PWProtected'), (1001, 'control.ini'), (1002, 'ScreenSaver'), (1003, 'Password'),
    (1004, 'The values for New Password and Retype New Password do not match\n'),
    (1005, 'Change Password'), (1006, 'The value for Old Password is not correct.\n'),
    (1007, 'ScreenSaver.Ossivant'), (1008, 'Not enough memory to start help.\n'),
    (1009, 'control.hlp'),
]

DIALOGS = r'''// The about box: a borderless picture; its button is created at run time.
ABOUT DIALOG 48, 2, 100, 132
STYLE WS_POPUP
BEGIN
END

// Configuration dialog.
2003 DIALOG 7, 16, 189, 121
STYLE WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
CAPTION "Ossivant"
BEGIN
    DEFPUSHBUTTON   "OK", 1, 8, 97, 49, 16
    PUSHBUTTON      "About", 3, 70, 97, 49, 16
    PUSHBUTTON      "Cancel", 2, 131, 97, 49, 16
    GROUPBOX        "Password Options", -1, 4, 7, 182, 30
    PUSHBUTTON      "&Set Password...", 202, 116, 16, 66, 16
    AUTOCHECKBOX    "&Password Protected", 201, 9, 20, 78, 10
    GROUPBOX        "Sound Options", -1, 5, 43, 181, 28
    AUTORADIOBUTTON "Full Sound", 209, 9, 54, 46, 12, WS_GROUP
    AUTORADIOBUTTON "Limited Sound", 208, 67, 54, 57, 12
    AUTORADIOBUTTON "No Sound", 207, 137, 54, 45, 12
    AUTOCHECKBOX    "Play Teletype Sound", 205, 7, 78, 126, 12, WS_GROUP
END

// Password prompt; its caption and icon are set when it opens.
2001 DIALOG 250, 175, 170, 96
STYLE WS_POPUP | WS_CAPTION | DS_MODALFRAME
BEGIN
    LTEXT           "The screen saver you are using is password protected.  You must type in the screen saver password to turn off the screen saver.", -1, 31, 3, 140, 40
    LTEXT           "Password:", 103, 31, 45, 40, 14
    EDITTEXT        107, 71, 45, 80, 14, ES_PASSWORD
    DEFPUSHBUTTON   "OK", 1, 31, 66, 40, 14
    PUSHBUTTON      "Cancel", 2, 111, 66, 40, 14
    CONTROL         "", 108, "STATIC", SS_ICON, 3, 3, 32, 32
END

// Wrong password box.
2002 DIALOG 8, 16, 174, 79
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
BEGIN
    CONTROL         "", 108, "STATIC", SS_ICON, 3, 3, 0, 0
    LTEXT           "Incorrect password;    \n    \nCheck your screen saver password and try again.", -1, 40, 3, 130, 40
    DEFPUSHBUTTON   "OK", 1, 70, 50, 40, 14
END

// Change password.
2000 DIALOG 8, 16, 174, 79
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
CAPTION "Change Password"
BEGIN
    LTEXT           "&Old Password:", 100, 4, 3, 80, 14
    EDITTEXT        104, 84, 3, 80, 14, ES_PASSWORD
    LTEXT           "&New Password:", 101, 4, 21, 80, 14
    EDITTEXT        105, 84, 21, 80, 14, ES_PASSWORD
    LTEXT           "&Retype New Password:", 102, 4, 39, 80, 14
    EDITTEXT        106, 84, 39, 80, 14, ES_PASSWORD
    DEFPUSHBUTTON   "OK", 1, 4, 59, 40, 14
    PUSHBUTTON      "&Help", 109, 64, 59, 40, 14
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
    out = ['// Resources of Ossivant. Written by tools/art/generate.py; edit the sources there.', '']
    out += ['STRINGTABLE', 'BEGIN']
    entries = sorted(texts.show_texts().items()) + SHELL_STRINGS
    out += [f'    {i:<5}, {_quoted(text)}' for i, text in entries]
    out += ['END', '', DIALOGS, 'KARDAXMAIN ICON "kardax.ico"', '']
    out += ['// The help file that the change-password dialog opens at topic 9000.', 'CONTROL HELP "control.hlp"', '']
    out += ['SOUND00 WAVE "sound00.wav"', 'SOUND01 WAVE "sound01.wav"', '']
    out += [f'{name.upper():<10} BITMAP "{name}.bmp"' for name in bitmap_names()]
    return ('\r\n'.join(out) + '\r\n').encode('cp1252')
