// Fuzzes the DIB decoder: a bitmap file or resource (with or without the 14-byte file
// header), read packed and from two places, decoded and converted to both device formats.
#include "gdi/dib.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::span<const std::uint8_t> block(data, size);
    if (size >= 14 && data[0] == 'B' && data[1] == 'M')
        block = block.subspan(14);
    using namespace platform;
    using namespace platform::gdi;
    if (auto dib = readPackedDib(block)) {
        decodeDib(*dib);
        convertDib(*dib, PixelFormat::Mono1);
        convertDib(*dib, PixelFormat::Colour32);
        std::size_t split = dib->layout.headerSize + dib->layout.tableBytes();
        if (auto apart = readDib(block.first(split), block.subspan(split)))
            decodeDib(*apart);
    }
    return 0;
}
