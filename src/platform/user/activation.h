// The active window and the focus: the activation messages when they change inside the
// program, and when the host window gains or loses the desktop's focus.
#pragma once

#include "user/window.h"

namespace platform::user {

// Makes the top-level window active (none: no window), with the messages of both sides.
// False when the window that is active refuses to let go (WM_NCACTIVATE answered 0).
bool activate(HWND next, WPARAM how);
// The window is hidden or being destroyed: activation and focus move off it and its children.
void moveActivationOff(Window& leaving);
void hostFocusChanged(bool gained);
void forgetActivation();

} // namespace platform::user
