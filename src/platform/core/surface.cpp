// Allocation of the two kinds of surface, cleared to black.
#include "core/surface.h"

#include <cassert>

namespace platform {

Surface Surface::makeColour(int width, int height)
{
    assert(width >= 0 && height >= 0);
    Surface surface;
    surface.width = width;
    surface.height = height;
    surface.format = PixelFormat::Colour32;
    surface.colour.assign(static_cast<std::size_t>(width) * height, 0);
    return surface;
}

Surface Surface::makeMono(int width, int height)
{
    assert(width >= 0 && height >= 0);
    Surface surface;
    surface.width = width;
    surface.height = height;
    surface.format = PixelFormat::Mono1;
    // Rows padded to 4 bytes, so that a row can be handled a word at a time.
    surface.monoStride = (width + 31) / 32 * 4;
    surface.mono.assign(static_cast<std::size_t>(surface.monoStride) * height, 0);
    return surface;
}

} // namespace platform
