// Zoom choice and nearest-neighbour scaling: one scaled row, then copies of it.
#include "host/shared/zoom.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace platform::host {

// Picks the whole zoom for a display and enlarges changed rectangles by it, clipping in source
// pixels first so that only whole blocks are written.
int fittingZoom(int displayWidth, int displayHeight)
{
    return std::max(1, std::min(displayWidth / designWidth, displayHeight / designHeight));
}

std::optional<RECT> scaleRect(const Surface& screen, const RECT& rect, int zoom, const PixelTarget& target)
{
    assert(zoom >= 1 && screen.format == PixelFormat::Colour32);
    assert(target.left >= 0 && target.top >= 0 && target.left % zoom == 0 && target.top % zoom == 0);
    // Clip in source pixels to the screen and to what the target can show.
    int left = std::max({int(rect.left), 0, target.left / zoom});
    int top = std::max({int(rect.top), 0, target.top / zoom});
    // Rounding down drops a block that fits only partly: a target 641 wide from left 0 shows 320
    // source columns at zoom 2.
    int right = std::min({int(rect.right), screen.width, (target.left + target.width) / zoom});
    int bottom = std::min({int(rect.bottom), screen.height, (target.top + target.height) / zoom});
    if (left >= right || top >= bottom)
        return std::nullopt;
    int scaledWidth = (right - left) * zoom;
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* source = screen.colour.data() + std::size_t(y) * std::size_t(screen.width) + left;
        // Window positions become buffer positions by taking off the target's origin: at zoom 2
        // with target.top 100, source row 60 starts at buffer row 20.
        std::uint32_t* first = target.pixels + std::size_t(y * zoom - target.top) * std::size_t(target.pitch) +
                               (left * zoom - target.left);
        if (zoom == 1) {
            std::memcpy(first, source, std::size_t(scaledWidth) * 4);
            continue;
        }
        for (int x = 0; x < right - left; ++x)
            std::fill_n(first + std::ptrdiff_t(x) * zoom, zoom, source[x]);
        // The finished row is repeated zoom - 1 times below itself, stepping by pitch because a
        // buffer row may be longer than the picture.
        for (int copy = 1; copy < zoom; ++copy)
            std::memcpy(first + std::size_t(copy) * std::size_t(target.pitch), first, std::size_t(scaledWidth) * 4);
    }
    return RECT{std::int16_t(left * zoom), std::int16_t(top * zoom), std::int16_t(right * zoom),
                std::int16_t(bottom * zoom)};
}

} // namespace platform::host
