// Allocation of the surfaces, cleared to black, and the change between the two colour forms.
#include "core/surface.h"

#include <cassert>
#include <unordered_map>

namespace platform {

Surface Surface::makeColour(int width, int height)
{
    assert(width >= 0 && height >= 0);
    Surface surface;
    surface.width = width;
    surface.height = height;
    surface.format = PixelFormat::Colour32;
    surface.colour.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    return surface;
}

// A row of 33 pixels takes (33 + 31) / 32 = 2 words, so monoStride is 8; one of 32 pixels takes 4
// bytes.
Surface Surface::makeMono(int width, int height)
{
    assert(width >= 0 && height >= 0);
    Surface surface;
    surface.width = width;
    surface.height = height;
    surface.format = PixelFormat::Mono1;
    // Rows padded to 4 bytes, so that a row can be handled a word at a time.
    surface.monoStride = (width + 31) / 32 * 4;
    surface.mono.assign(static_cast<std::size_t>(surface.monoStride) * static_cast<std::size_t>(height), 0);
    return surface;
}

void Surface::expandColours()
{
    if (format != PixelFormat::Indexed8)
        return;
    colour.resize(indices.size());
    for (std::size_t at = 0; at < indices.size(); ++at)
        colour[at] = palette[indices[at]];
    // The format changes once colour is filled, and both vectors of the old form are then
    // released, so the pixels are held in one form only.
    format = PixelFormat::Colour32;
    indices = {};
    palette = {};
}

// Gives up at the 257th distinct value and returns the argument as it came; a monochrome surface
// is returned at once.
Surface indexedIfFew(Surface colours)
{
    if (colours.format != PixelFormat::Colour32)
        return colours;
    std::unordered_map<std::uint32_t, std::uint8_t> index;
    Surface indexed;
    indexed.width = colours.width;
    indexed.height = colours.height;
    indexed.format = PixelFormat::Indexed8;
    indexed.indices.resize(colours.colour.size());
    for (std::size_t at = 0; at < colours.colour.size(); ++at) {
        // A pixel equal to the one before it reuses that index and skips the map lookup. Runs may
        // cross a row end, since the rows are contiguous.
        if (at > 0 && colours.colour[at] == colours.colour[at - 1]) {
            indexed.indices[at] = indexed.indices[at - 1];
            continue;
        }
        // The proposed index is the next palette position. With 256 entries it wraps to 0, but the
        // function returns before that index is used.
        auto [place, added] = index.try_emplace(colours.colour[at], std::uint8_t(indexed.palette.size()));
        if (added) {
            if (indexed.palette.size() == 256)
                return colours;
            indexed.palette.push_back(colours.colour[at]);
        }
        indexed.indices[at] = place->second;
    }
    return indexed;
}

} // namespace platform
