// Integer zoom of the virtual screen on a real display: the zoom that fits the 640 x 480
// design, and nearest-neighbour scaling of changed rectangles into a 32-bit pixel buffer.
#pragma once

#include "host/host.h"

#include <cstdint>
#include <optional>

namespace platform::host {

constexpr int designWidth = 640;
constexpr int designHeight = 480;

// The largest zoom that keeps the design inside the display, at least 1.
int fittingZoom(int displayWidth, int displayHeight);

// A 32-bit destination: pixels in 0x00RRGGBB, pitch in pixels. pixels[0] shows the window's
// point (left, top), a multiple of the zoom, so that a band of the window can be filled alone.
struct PixelTarget {
    std::uint32_t* pixels;
    int width;
    int height;
    int pitch;
    int left = 0;
    int top = 0;
};

// Copies the part of rect inside the screen into the target, each pixel as a zoom x zoom
// block, and returns the window rectangle written (nullopt when nothing was inside both).
std::optional<RECT> scaleRect(const Surface& screen, const RECT& rect, int zoom, const PixelTarget& target);

} // namespace platform::host
