// The caret: the one blinking bar of the system, owned by the window with the keyboard focus.
// It blinks on a timer of the layer's own, which no program window ever sees: the blink draws
// straight onto the screen, inverting the pixels under the bar, and sends no message.
#pragma once

#include "platform/user.h"

#include <optional>

namespace platform::user {

// The system's blink: half a period shown, half hidden.
constexpr DWORD caretBlinkMs = 530;

// A bar of that size in the window's client area, hidden until shown; it replaces any other.
void createCaret(HWND owner, int width, int height);
void destroyCaret(HWND owner);
// A caret moved or shown anew is drawn at once and starts its blink again.
void setCaretPosition(HWND owner, int x, int y);
void showCaret(HWND owner);

// Painting covers the window's pixels: the caret is taken off before, and drawn after.
void caretPaintBegins(HWND window);
void caretPaintEnds(HWND window);

// The queue's side: when the next blink falls due, and the blink itself once it has.
std::optional<DWORD> nextCaretBlink();
void blinkCaretIfDue(DWORD now);
void forgetCaret();

} // namespace platform::user
