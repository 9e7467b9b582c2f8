// The virtual screen: one colour surface that window contexts draw on and the hosts present.
// It records which rectangles changed since the host last took them, and the display depth
// (24, 8 or 4 bits) that decides how colours reach it.
#pragma once

#include "core/surface.h"
#include "gdi/region.h"
#include "platform/types.h"

#include <vector>

namespace platform::gdi {

// initDisplay, which makes the screen, is the hosts' to call: host/host.h declares it.
int displayDepth();
const Surface& screenSurface();
// The same surface for the gdi's own drawing, which reports what it changes through addDamage.
Surface& drawableScreen();

// Rectangles of the screen changed since the last call, in screen pixels; the host presents them.
std::vector<RECT> takeDamage();
// The same in place of what the list held, whose memory the next changes are recorded in: a
// caller that keeps its list from tick to tick records and takes them without allocating.
void takeDamage(std::vector<RECT>& into);
// Marks a rectangle as changed (used by window moves and by the gdi's own drawing).
void addDamage(const RECT& rect);

// A fresh window context with the documented defaults (black text, white background, OPAQUE,
// the system font, no clip). Its coordinates start at the screen point (originX, originY);
// it draws only inside the visible part (screen coordinates) of its window.
HDC createWindowDCWithin(int originX, int originY, Region visible);
// The same for a visible part given as rectangles, which may overlap.
HDC createWindowDC(int originX, int originY, const std::vector<RECT>& visible);
// Frees a context made by createWindowDC; false for any other handle.
bool releaseWindowDC(HDC dc);

} // namespace platform::gdi
