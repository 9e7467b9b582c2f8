// The drawing primitives every operation of the gdi ends in: a rectangle or a one-bit mask in
// one colour, clipped by the context's clip, the window's visible area and the target's bounds,
// with the colour brought to the display's depth and the screen's damage recorded.
#pragma once

#include "gdi/dc.h"
#include "gdi/region.h"
#include "platform/types.h"

#include <cstdint>
#include <vector>

namespace platform::gdi {

// Fills a rectangle given in context coordinates; right and bottom edges are excluded.
void fillSolid(DeviceContext& dc, const RECT& dcRect, COLORREF colour);

// Paints the colour where the mask has 1 bits. The mask is w x h pixels at (x, y) in context
// coordinates, rows top-down, stride bytes apart, bits most significant first.
void fillMask(DeviceContext& dc, int x, int y, int w, int h, const std::uint8_t* bits, int stride, COLORREF colour);

// The parts of a context-coordinate box that drawing may touch, as disjoint boxes in target
// pixels (clip, visible rectangles and target bounds applied), in place of what the list held:
// a caller that keeps its list from call to call draws without allocating.
void drawableBoxes(DeviceContext& dc, const Surface& target, const Box& dcBox, std::vector<Box>& boxes);

// Records the boxes as changed when the context draws on the screen.
void reportDrawn(const DeviceContext& dc, const std::vector<Box>& boxes);

} // namespace platform::gdi
