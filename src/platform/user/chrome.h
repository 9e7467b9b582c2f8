// Window chrome: the frame and caption a window's style gives it, painted on WM_NCPAINT and
// again when WM_NCACTIVATE changes its colours, and where on it a point lies.
#pragma once

#include "user/window.h"

namespace platform::user {

void paintChrome(Window& window);
// HTCLIENT, HTCAPTION, HTSYSMENU, HTMENU, the edges and corners of a sizing frame, HTBORDER,
// or HTNOWHERE outside the window (screen point).
int hitTest(const Window& window, POINT screen);

} // namespace platform::user
