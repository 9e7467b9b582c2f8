// The predefined control classes the dialog manager builds dialogs from, each a small window
// procedure that paints through the shared painter and tells its parent what happened.
#pragma once

#include "platform/user.h"

#include <array>
#include <optional>

namespace platform::user {

LRESULT buttonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT staticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT editProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT scrollBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A scroll-bar control's range and position, each changed where given (the position kept in
// the range); false for a window that is no scroll bar. Its state: minimum, maximum, position.
bool setScrollState(HWND bar, std::optional<int> minimum, std::optional<int> maximum, std::optional<int> position,
                    bool redraw);
std::optional<std::array<int, 3>> scrollState(HWND bar);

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
