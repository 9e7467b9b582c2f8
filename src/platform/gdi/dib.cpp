// Reading and decoding device-independent bitmaps of 1, 4, 8 and 24 bits.
#include "gdi/dib.h"

#include "gdi/bitmap.h"
#include "gdi/colour.h"
#include "gdi/display.h"
#include "gdi/mono.h"

#include <cstring>
#include <unordered_map>

namespace platform::gdi {

namespace {

constexpr std::size_t infoHeaderSize = 40;
constexpr std::size_t coreHeaderSize = 12;

// Copies bytes rather than casting the pointer, because a header may start at any alignment. It
// does no bounds check: callers must first make sure that offset plus the size of T fits. The
// bytes are taken in the host's order.
template <class T>
T readLittle(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

struct HeaderFields {
    std::int32_t width = 0;
    std::int32_t height = 0;
    unsigned planes = 0;
    unsigned bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
};

// Picks the field offsets by the size the header declares, and demands that many bytes before
// reading. The core header has 16-bit dimensions and no compression or used-colours field, so both
// are filled with 0, which later reads as uncompressed with a full table.
std::optional<HeaderFields> readFields(std::span<const std::uint8_t> header, std::size_t size)
{
    if (size == infoHeaderSize && header.size() >= infoHeaderSize)
        return HeaderFields{readLittle<std::int32_t>(header, 4),   readLittle<std::int32_t>(header, 8),
                            readLittle<std::uint16_t>(header, 12), readLittle<std::uint16_t>(header, 14),
                            readLittle<std::uint32_t>(header, 16), readLittle<std::uint32_t>(header, 32)};
    if (size == coreHeaderSize && header.size() >= coreHeaderSize)
        return HeaderFields{readLittle<std::uint16_t>(header, 4),
                            readLittle<std::uint16_t>(header, 6),
                            readLittle<std::uint16_t>(header, 8),
                            readLittle<std::uint16_t>(header, 10),
                            0,
                            0};
    return std::nullopt;
}

// The depth must already be known to be 1, 4, 8 or 24, as the shift is undefined for large counts.
// A 4-bit image has 16 entries when the field is 0, 10 when it says 10, and is refused at 17. A
// 24-bit image needs no table but may carry up to 256 entries, which must be counted so that the
// rows after them are found.
std::optional<std::size_t> colourCount(const HeaderFields& fields)
{
    std::size_t byDepth = fields.bitCount == 24 ? 0 : std::size_t{1} << fields.bitCount;
    if (fields.coloursUsed == 0)
        return byDepth;
    std::size_t limit = fields.bitCount == 24 ? 256 : byDepth;
    if (fields.coloursUsed > limit)
        return std::nullopt;
    return fields.coloursUsed;
}

// The colour of pixel x of a row: through the table, or straight from a 24-bit row.
COLORREF pixelColour(const Dib& dib, const std::uint8_t* row, int x)
{
    std::size_t index = 0;
    switch (dib.layout.bitCount) {
    case 24: {
        const std::uint8_t* bgr = row + std::ptrdiff_t(x) * 3;
        return RGB(bgr[2], bgr[1], bgr[0]);
    }
    case 8: index = row[x]; break;
    // Two pixels share a byte, the left one in the high half: for a byte 0x3A, x = 0 gives 3 and x
    // = 1 gives 10.
    case 4: index = (row[x >> 1] >> (x & 1 ? 0 : 4)) & 0x0F; break;
    default: index = bitAt(row, x); break;
    }
    return index < dib.colours.size() ? dib.colours[index] : RGB(0, 0, 0);
}

} // namespace

std::optional<DibLayout> readDibHeader(std::span<const std::uint8_t> header)
{
    // The size field itself takes 4 bytes, so it can be read only after this check.
    if (header.size() < 4)
        return std::nullopt;
    std::size_t size = readLittle<std::uint32_t>(header, 0);
    std::optional<HeaderFields> fields = readFields(header, size);
    if (!fields || fields->planes != 1 || fields->compression != 0 || !bitmapSizeAllowed(fields->width, fields->height))
        return std::nullopt;
    unsigned bits = fields->bitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
        return std::nullopt;
    std::optional<std::size_t> colours = colourCount(*fields);
    if (!colours)
        return std::nullopt;
    DibLayout layout;
    layout.width = static_cast<int>(fields->width);
    layout.height = static_cast<int>(fields->height);
    layout.bitCount = static_cast<int>(bits);
    layout.headerSize = size;
    layout.colourCount = *colours;
    layout.entrySize = size == infoHeaderSize ? 4 : 3;
    // Rounds the row's bits up to whole 32-bit words: 5 pixels at 24 bits are 120 bits, (120 + 31)
    // / 32 = 4 words, so 16 bytes for 15 of data.
    layout.stride = (static_cast<std::size_t>(layout.width) * bits + 31) / 32 * 4;
    return layout;
}

// Both lengths are checked before the table or rows are touched, so decoding can index without
// further checks. Extra pixel bytes are cut off. The result owns its colours but only views the
// pixels, so the caller's memory must outlive it.
std::optional<Dib> readDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> pixels)
{
    std::optional<DibLayout> layout = readDibHeader(info);
    if (!layout || info.size() < layout->headerSize + layout->tableBytes() || pixels.size() < layout->pixelBytes())
        return std::nullopt;
    Dib dib{*layout, {}, pixels.first(layout->pixelBytes())};
    for (std::size_t i = 0; i < layout->colourCount; ++i) {
        const std::uint8_t* entry = info.data() + layout->headerSize + i * layout->entrySize;
        // Entries are stored blue first, hence the reversed indices. A fourth byte, if present, is
        // skipped by the entry size.
        dib.colours.push_back(RGB(entry[2], entry[1], entry[0]));
    }
    return dib;
}

std::optional<Dib> readPackedDib(std::span<const std::uint8_t> block)
{
    std::optional<DibLayout> layout = readDibHeader(block);
    if (!layout)
        return std::nullopt;
    std::size_t pixelsAt = layout->headerSize + layout->tableBytes();
    // Must come before the split below, since first and subspan are undefined past the end of the
    // block. An 8-bit image with a 40-byte header and a full table has its rows at 40 + 256 * 4 =
    // 1064.
    if (block.size() < pixelsAt)
        return std::nullopt;
    return readDib(block.first(pixelsAt), block.subspan(pixelsAt));
}

// Turns the image upright: with a height of 3, output row 0 is read from stored row 2. The Dib
// must come from readDib, whose length checks this relies on.
Surface decodeDib(const Dib& dib)
{
    const DibLayout& layout = dib.layout;
    Surface surface = Surface::makeColour(layout.width, layout.height);
    for (int y = 0; y < layout.height; ++y) {
        // Rows are stored bottom-up.
        const std::uint8_t* row = dib.pixels.data() + static_cast<std::size_t>(layout.height - 1 - y) * layout.stride;
        std::uint32_t* out = surface.colour.data() + surface.pixelIndex(0, y);
        for (int x = 0; x < layout.width; ++x)
            out[x] = exactPixel(pixelColour(dib, row, x));
    }
    return surface;
}

Surface convertDib(const Dib& dib, PixelFormat format)
{
    Surface exact = decodeDib(dib);
    // Works from the exact colours, before any mapping to the display depth, so the bits do not
    // depend on that depth. Grey 128 gives 2 * 384 = 768, above 765, and becomes 1; grey 127 gives
    // 762 and becomes 0.
    if (format == PixelFormat::Mono1) {
        Surface mono = Surface::makeMono(exact.width, exact.height);
        for (int y = 0; y < exact.height; ++y)
            for (int x = 0; x < exact.width; ++x)
                setBitAt(monoRow(mono, y), x, nearerWhite(colourOfPixel(exact.colour[exact.pixelIndex(x, y)])));
        return mono;
    }
    if (displayDepth() != 24) {
        // Remembers the result for each distinct colour, as screenPixel searches a palette on each
        // call at 8 and 4 bits. The 0 put in by try_emplace is a placeholder, replaced at once
        // when the colour is new.
        std::unordered_map<std::uint32_t, std::uint32_t> mapped;
        for (std::uint32_t& pixel : exact.colour) {
            auto [place, added] = mapped.try_emplace(pixel, 0);
            if (added)
                place->second = screenPixel(colourOfPixel(pixel));
            pixel = place->second;
        }
    }
    return indexedIfFew(std::move(exact));
}

} // namespace platform::gdi
