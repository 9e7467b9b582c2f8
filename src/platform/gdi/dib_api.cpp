// CreateDIBitmap: a device-format bitmap from a DIB the caller holds in memory.
#include "gdi/bitmap.h"
#include "gdi/dib.h"
#include "platform/gdi.h"

#include <cstring>

using namespace platform::gdi;
using platform::PixelFormat;
using platform::Surface;

namespace {

// The bytes of a header, taken at the size its first field gives when that is a known kind.
// The caller's memory is trusted to hold what its own header describes.
std::span<const std::uint8_t> headerBytes(const void* header)
{
    auto* bytes = static_cast<const std::uint8_t*>(header);
    DWORD size = 0;
    std::memcpy(&size, bytes, sizeof size);
    if (size != sizeof(BITMAPINFOHEADER) && size != sizeof(BITMAPCOREHEADER))
        return {};
    return {bytes, size};
}

std::optional<Dib> dibFromMemory(const BITMAPINFO* info, const void* bits)
{
    std::optional<DibLayout> layout = readDibHeader(headerBytes(info));
    if (!layout)
        return std::nullopt;
    std::span<const std::uint8_t> described(reinterpret_cast<const std::uint8_t*>(info),
                                            layout->headerSize + layout->tableBytes());
    return readDib(described, {static_cast<const std::uint8_t*>(bits), layout->pixelBytes()});
}

Surface blank(const DibLayout& layout, PixelFormat format)
{
    return format == PixelFormat::Mono1 ? Surface::makeMono(layout.width, layout.height)
                                        : Surface::makeColour(layout.width, layout.height);
}

} // namespace

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage)
{
    DeviceContext* context = findDC(dc);
    if (!context || !header)
        return HBITMAP();
    std::optional<DibLayout> layout = readDibHeader(headerBytes(header));
    if (!layout)
        return HBITMAP();
    PixelFormat format = deviceFormat(*context);
    if (!(init & CBM_INIT))
        return addBitmap(blank(*layout, format));
    if (!info || !bits || usage != DIB_RGB_COLORS)
        return HBITMAP();
    std::optional<Dib> dib = dibFromMemory(info, bits);
    if (!dib)
        return HBITMAP();
    // The two headers are normally one; pixels laid out for another size are refused.
    if (dib->layout.width != layout->width || dib->layout.height != layout->height)
        return HBITMAP();
    return addBitmap(convertDib(*dib, format));
}
