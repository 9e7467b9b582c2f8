// The window procedure of the saver window, which the shell registers with the window class.
#pragma once

#include "platform/types.h"

LRESULT SCREENSAVERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
