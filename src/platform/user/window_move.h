// Moving and sizing a top-level window as the period did: a dotted outline follows the mouse
// or the arrow keys, and the window takes its place only at the end (the button let go, or
// Enter); Esc leaves it where it was.
#pragma once

#include "user/window.h"

#include <optional>

namespace platform::user {

// `hit` says what moves: HTCAPTION the whole window, a sizing edge or corner that side. From
// the mouse, `start` is where the button went down; without it the keyboard moves the outline.
void trackOutline(HWND window, int hit, std::optional<POINT> start);

// Ends the outline loop, the window left where it was; false when none runs.
bool cancelOutline();
// The outline on the screen now, for the trace.
std::optional<Box> movingOutline();

} // namespace platform::user
