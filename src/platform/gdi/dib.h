// Device-independent bitmaps: reading and checking their headers and colour tables, and
// decoding their bottom-up rows into surfaces. Nothing is read beyond the spans given.
#pragma once

#include "core/surface.h"
#include "platform/types.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform::gdi {

struct DibLayout {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    std::size_t headerSize = 0;  // 40 for the information header, 12 for the core one
    std::size_t colourCount = 0; // entries of the colour table
    std::size_t entrySize = 0;   // 4 (blue, green, red, reserved) or 3 (blue, green, red)
    std::size_t stride = 0;      // bytes per row, padded to 4

    std::size_t tableBytes() const { return colourCount * entrySize; }
    std::size_t pixelBytes() const { return stride * static_cast<std::size_t>(height); }
};

// The layout a header describes; none when the header is short, of an unknown kind, or
// describes anything but an uncompressed 1, 4, 8 or 24-bit image of a size the service makes.
// The colour count is the used-colours field when it is not 0, else 2, 16 or 256 by depth
// (none at 24 bits).
std::optional<DibLayout> readDibHeader(std::span<const std::uint8_t> header);

struct Dib {
    DibLayout layout;
    std::vector<COLORREF> colours;
    std::span<const std::uint8_t> pixels;
};

// Header, colour table and rows from their own places; none when a part is too short.
std::optional<Dib> readDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> pixels);
// All three in one block, the rows right after the colour table (a bitmap resource).
std::optional<Dib> readPackedDib(std::span<const std::uint8_t> block);

// The image in exact colours; a pixel whose index is beyond the colour table is black.
Surface decodeDib(const Dib& dib);

// The image in a device format: colours brought to the display's depth (held at one byte a
// pixel when it has at most 256), or on monochrome a 1 bit for each colour nearer white than
// black.
Surface convertDib(const Dib& dib, PixelFormat format);

} // namespace platform::gdi
