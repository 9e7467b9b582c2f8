// The cursor: its position on the screen, its shape and its display count.
#pragma once

#include "platform/user.h"

namespace platform::user {

POINT cursorPosition();
// Moves the cursor to the point, clamped to the screen, without asking the host to warp it.
void moveCursorTo(int x, int y);
void resetCursor();

} // namespace platform::user
