// The about box: a borderless picture with one picture button, opened from the configuration
// dialog.
#pragma once

#include "platform/types.h"

BOOL aboutBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
