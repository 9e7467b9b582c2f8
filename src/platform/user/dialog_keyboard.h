// What the dialog keyboard shares with the rest of the dialog manager: the controls of a dialog
// in template order, which of them can take the focus, and the commands the keys send.
#pragma once

#include "user/window.h"

#include <vector>

namespace platform::user {

// The dialog's controls, in template order.
std::vector<HWND> controlsInOrder(HWND dialog);
DWORD styleOf(HWND window);
// Visible and enabled.
bool usable(HWND control);
LRESULT dialogCode(HWND control, const MSG* message = nullptr);
// The direct child of the dialog that holds the window (a control, or the dialog itself).
HWND controlOf(HWND dialog, HWND window);
// The focus to a control; an edit's text is selected whole.
void focusControl(HWND control);
// The command of the button with that id, as a click would send it; none for a disabled one.
void pressButton(HWND dialog, int id);

} // namespace platform::user
