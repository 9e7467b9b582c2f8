// Window chrome: the frame and caption a window's style gives it, painted on WM_NCPAINT and
// again when WM_NCACTIVATE changes its colours, and where on it a point lies.
#pragma once

#include "user/window.h"

namespace platform::user {

void paintChrome(Window& window);
// HTCLIENT, HTCAPTION, HTSYSMENU, HTBORDER, or HTNOWHERE outside the window (screen point).
int hitTest(const Window& window, POINT screen);
// Moves a top-level window with the mouse from a press on its caption at `start` (screen).
void dragByCaption(HWND window, POINT start);

} // namespace platform::user
