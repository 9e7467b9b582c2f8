// Compatible and monochrome bitmaps.
#include "gdi/bitmap.h"

#include "gdi/mono.h"
#include "platform/gdi.h"

#include <memory>

namespace platform::gdi {

// A context without a source surface counts as colour; only a monochrome surface gives Mono1.
PixelFormat deviceFormat(DeviceContext& dc)
{
    const Surface* target = sourceSurface(dc);
    return target && !target->isColour() ? PixelFormat::Mono1 : PixelFormat::Colour32;
}

bool bitmapSizeAllowed(std::int64_t width, std::int64_t height)
{
    // The sides alone could pass with far too many pixels, so the product is limited too: 4096 by
    // 4096 is exactly the limit and is allowed, 4096 by 4097 is not.
    return width > 0 && height > 0 && width <= maxBitmapSide && height <= maxBitmapSide &&
           width * height <= maxBitmapPixels;
}

HBITMAP addBitmap(Surface pixels)
{
    return HBITMAP(handles().add(ObjectKind::Bitmap, std::make_unique<BitmapObject>(std::move(pixels))));
}

} // namespace platform::gdi

using namespace platform::gdi;
using platform::PixelFormat;
using platform::Surface;

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    DeviceContext* context = findDC(dc);
    if (!context)
        return HBITMAP();
    // A zero side still yields a valid handle, to a single monochrome pixel. This comes before the
    // size check, which would refuse it.
    if (width == 0 || height == 0)
        return addBitmap(Surface::makeMono(1, 1));
    if (!bitmapSizeAllowed(width, height))
        return HBITMAP();
    if (deviceFormat(*context) == PixelFormat::Mono1)
        return addBitmap(Surface::makeMono(width, height));
    return addBitmap(Surface::makeColour(width, height));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (planes != 1 || bitsPerPixel != 1 || !bitmapSizeAllowed(width, height))
        return HBITMAP();
    Surface surface = Surface::makeMono(width, height);
    if (bits) {
        auto* rows = static_cast<const std::uint8_t*>(bits);
        // The caller's rows are padded to 2 bytes and the surface's to 4: at width 10 they take 2
        // and 4 bytes, so the rows cannot be copied as one block. Without bits the bitmap stays
        // black.
        int stride = (width + 15) / 16 * 2;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                setBitAt(monoRow(surface, y), x, bitAt(rows + static_cast<std::ptrdiff_t>(y) * stride, x));
    }
    return addBitmap(std::move(surface));
}
