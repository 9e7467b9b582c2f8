// What each window shows of the screen, its update region, and the contexts it draws through.
#pragma once

#include "user/window.h"

#include <optional>

namespace platform::user {

// The part of the window's client area that no window above it covers, in screen pixels.
Region visibleClientRegion(const Window& window);
// A context on the whole window, frame included, origin at its top-left corner; ReleaseDC
// gives it back.
HDC frameContext(Window& window);

// Adds an area (client coordinates) to the update region of the window and, unless it clips
// its children, of the children it overlaps.
void invalidate(Window& window, const Region& area, bool erase);
// A window went away from a screen area: the windows below it that show there repaint it.
void exposeBelow(const Window& gone, const Box& screenArea);
// The whole window with its children, as when it appears.
void invalidateAll(Window& window);

// Its update region is not empty, or its frame is to be drawn again.
bool needsPaint(const Window& window);

// The first window (parents first, tops of the z-order first) with something to repaint.
std::optional<HWND> windowNeedingPaint(HWND filter);

void releaseContexts(Window& window);

} // namespace platform::user
