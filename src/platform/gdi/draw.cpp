// Clipping of drawing to what a context may touch, and the solid and mask fills built on it.
#include "gdi/draw.h"

#include "gdi/colour.h"
#include "gdi/display.h"
#include "gdi/mono.h"
#include "gdi/spans.h"

#include <cstring>

namespace platform::gdi {

namespace {

Box shifted(const Box& box, int dx, int dy)
{
    return Box{box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
}

} // namespace

// Requires a non-negative left. For left 3 and right 21, firstWhole is 1 and lastWhole 2: bits 3
// to 7 are set singly, byte 1 by memset, then bits 16 to 20 singly.
void fillBits(std::uint8_t* row, int left, int right, bool value)
{
    if (left >= right)
        return;
    int firstWhole = (left + 7) / 8;
    int lastWhole = right / 8;
    // Both ends lie inside one byte, as with 10 and 13 (firstWhole 2, lastWhole 1). The loops
    // below would then spill over the neighbouring bits and the memset length would go negative.
    // Equal values need no special case, since the memset length is then zero.
    if (firstWhole > lastWhole) {
        for (int x = left; x < right; ++x)
            setBitAt(row, x, value);
        return;
    }
    for (int x = left; x < firstWhole * 8; ++x)
        setBitAt(row, x, value);
    std::memset(row + firstWhole, value ? 0xFF : 0x00, static_cast<std::size_t>(lastWhole - firstWhole));
    for (int x = lastWhole * 8; x < right; ++x)
        setBitAt(row, x, value);
}

void drawableBoxes(DeviceContext& dc, const Surface& target, const Box& dcBox, std::vector<Box>& boxes)
{
    const Box targetBounds{0, 0, target.width, target.height};
    boxes.clear();
    // Each part of the clip and of the visible area is disjoint from the others, so the
    // intersections are too.
    auto keep = [&](const Box& dcPart) {
        // The clip and dcBox are in context coordinates, the bounds and the visible area in target
        // pixels, so the shift has to come between the two intersections.
        Box part = intersection(shifted(dcPart, dc.originX, dc.originY), targetBounds);
        if (part.empty())
            return;
        // The visible area limits window contexts alone; for other kinds the clip and the target's
        // bounds are the whole limit.
        if (dc.kind != DcKind::Window) {
            boxes.push_back(part);
            return;
        }
        for (const Box& visible : dc.visible.rects())
            if (Box kept = intersection(part, visible); !kept.empty())
                boxes.push_back(kept);
    };
    // A context without a clip differs from one whose clip is empty: the latter yields no boxes,
    // so nothing is drawn.
    if (dc.clipped) {
        for (const Box& part : dc.clip.rects())
            keep(intersection(part, dcBox));
    } else {
        keep(dcBox);
    }
}

void reportDrawn(const DeviceContext& dc, const std::vector<Box>& boxes)
{
    if (!drawsOnScreen(dc))
        return;
    for (const Box& box : boxes)
        addDamage(toRECT(box));
}

void fillSolid(DeviceContext& dc, const RECT& dcRect, COLORREF colour)
{
    Surface* target = targetSurface(dc);
    if (!target)
        return;
    static std::vector<Box> boxes;
    drawableBoxes(dc, *target, toBox(dcRect), boxes);
    if (target->format == PixelFormat::Colour32) {
        std::uint32_t pixel = screenPixel(colour);
        for (const Box& box : boxes)
            for (int y = box.top; y < box.bottom; ++y)
                fillSpan(target->colour.data() + target->pixelIndex(box.left, y), box.right - box.left, pixel);
    } else {
        // A monochrome target holds one bit a pixel, so the colour is reduced to black or white
        // once for the whole fill.
        bool white = nearerWhite(colour);
        for (const Box& box : boxes)
            for (int y = box.top; y < box.bottom; ++y)
                fillBits(monoRow(*target, y), box.left, box.right, white);
    }
    reportDrawn(dc, boxes);
}

void fillMask(DeviceContext& dc, int x, int y, int w, int h, const std::uint8_t* bits, int stride, COLORREF colour)
{
    Surface* target = targetSurface(dc);
    if (!target || !bits || w <= 0 || h <= 0)
        return;
    static std::vector<Box> boxes;
    drawableBoxes(dc, *target, Box{x, y, x + w, y + h}, boxes);
    // Mask coordinates of a target pixel are the pixel less the mask's place on the target.
    int maskLeft = x + dc.originX;
    int maskTop = y + dc.originY;
    std::uint32_t pixel = screenPixel(colour);
    bool white = nearerWhite(colour);
    for (const Box& box : boxes) {
        for (int row = box.top; row < box.bottom; ++row) {
            // Clipping may cut off the mask's first rows, so the row counts from the mask's top,
            // not the box's. With y 10 and originY 100, maskTop is 110 and target row 113 reads
            // mask row 3.
            const std::uint8_t* maskRow = bits + static_cast<std::ptrdiff_t>(row - maskTop) * stride;
            for (int column = box.left; column < box.right; ++column) {
                // Zero bits leave the target pixel as it was. The boxes lie within the mask's
                // rectangle, so the bit index stays between 0 and w - 1.
                if (!bitAt(maskRow, column - maskLeft))
                    continue;
                if (target->format == PixelFormat::Colour32)
                    target->colour[target->pixelIndex(column, row)] = pixel;
                else
                    setBitAt(monoRow(*target, row), column, white);
            }
        }
    }
    reportDrawn(dc, boxes);
}

} // namespace platform::gdi
