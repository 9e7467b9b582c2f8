// LoadBitmap: a bitmap resource as a monochrome bitmap when it has two colours, otherwise
// converted to the screen's format through the display's colours.
#include "gdi/bitmap.h"
#include "gdi/dib.h"
#include "platform/gdi.h"
#include "platform/kernel.h"

using namespace platform::gdi;
using platform::PixelFormat;

namespace {

HBITMAP bitmapFromResource(std::span<const std::uint8_t> block)
{
    std::optional<Dib> dib = readPackedDib(block);
    if (!dib)
        return HBITMAP();
    PixelFormat format = dib->layout.colourCount == 2 ? PixelFormat::Mono1 : PixelFormat::Colour32;
    return addBitmap(convertDib(*dib, format));
}

} // namespace

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name)
{
    HRSRC found = FindResource(instance, name, RT_BITMAP);
    if (!found)
        return HBITMAP();
    DWORD size = SizeofResource(instance, found);
    HGLOBAL loaded = LoadResource(instance, found);
    if (!loaded)
        return HBITMAP();
    HBITMAP bitmap;
    if (const void* data = LockResource(loaded)) {
        bitmap = bitmapFromResource({static_cast<const std::uint8_t*>(data), size});
        GlobalUnlock(loaded);
    }
    FreeResource(loaded);
    return bitmap;
}
