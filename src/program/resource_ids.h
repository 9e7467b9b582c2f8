// The ids of the program's dialogs, their controls and the shell's strings, written once for
// both the resource script (resources/ossivant.rc includes this file) and the code. Plain
// defines, since the resource compiler reads nothing else of C++.
#pragma once

// Dialogs.
#define DLG_CHANGE_PASSWORD 2000
#define DLG_PASSWORD_PROMPT 2001
#define DLG_INVALID_PASSWORD 2002
#define DLG_CONFIGURATION 2003

// The configuration dialog; the no-sound radio button plus a sound mode is that mode's button.
#define IDC_ABOUT 3
#define IDC_PASSWORD_PROTECTED 201
#define IDC_SET_PASSWORD 202
#define IDC_TELETYPE_SOUND 205
#define IDC_NO_SOUND 207
#define IDC_LIMITED_SOUND 208
#define IDC_FULL_SOUND 209

// The about box's button, made at run time.
#define IDC_ABOUT_OK 204

// The change-password dialog.
#define IDC_OLD_LABEL 100
#define IDC_NEW_LABEL 101
#define IDC_RETYPE_LABEL 102
#define IDC_OLD_PASSWORD 104
#define IDC_NEW_PASSWORD 105
#define IDC_RETYPE_PASSWORD 106
#define IDC_PASSWORD_HELP 109

// The password prompt and the wrong-password box.
#define IDC_PASSWORD_LABEL 103
#define IDC_PASSWORD 107
#define IDC_WARNING_ICON 108

// The shell's strings.
#define IDS_PW_PROTECTED_KEY 1000
#define IDS_PROFILE_FILE 1001
#define IDS_PASSWORD_SECTION 1002
#define IDS_PASSWORD_KEY 1003
#define IDS_MISMATCH_TEXT 1004
#define IDS_PASSWORD_CAPTION 1005
#define IDS_WRONG_OLD_TEXT 1006
#define IDS_SAVER_SECTION 1007
#define IDS_HELP_FAIL_TEXT 1008
#define IDS_HELP_FILE 1009
