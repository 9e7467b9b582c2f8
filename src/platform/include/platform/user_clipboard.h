// The clipboard: one item of data a format, in global memory that the clipboard owns once it is
// set, with the numbers the 16-bit system gave the formats. It is the program's own: the hosts
// do not share it with the desktop.
#pragma once

#include "platform/types.h"

constexpr UINT CF_TEXT = 1;

// One window at a time has the clipboard open; Set and Empty need it open.
BOOL OpenClipboard(HWND window);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// The clipboard takes the memory (NUL-terminated text for CF_TEXT); 0 when it is not open.
HGLOBAL SetClipboardData(UINT format, HGLOBAL data);
// The clipboard's memory for the format, still the clipboard's; 0 when there is none.
HGLOBAL GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
