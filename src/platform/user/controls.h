// The predefined control classes the dialog manager builds dialogs from, each a small window
// procedure that paints through the shared painter and tells its parent what happened.
#pragma once

#include "platform/user.h"

namespace platform::user {

LRESULT buttonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT staticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT editProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Bytes of window data each control class keeps (GetWindowWord offsets from 0).
constexpr int buttonExtraBytes = 2;
constexpr int staticExtraBytes = 2;

// WM_COMMAND to the control's parent in the layout of the 16-bit system: the id in wParam,
// the control's handle in the low word of lParam and the code in the high word.
void notifyParent(HWND control, WORD code);

// Whether the edit control masks what is typed into it (its text is then never shown).
bool isPasswordEdit(HWND edit);

// The kind of a button or static control: the low four bits of its style.
inline DWORD controlKind(DWORD style) { return style & 0x0F; }

} // namespace platform::user
