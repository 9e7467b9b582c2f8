// The desktop: the window at the root of the tree, painted in the background colour where no
// other window covers the screen.
#pragma once

#include "platform/user.h"

namespace platform::user {

LRESULT desktopProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace platform::user
