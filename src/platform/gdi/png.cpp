// PNG output through libpng's simplified writer.
#include "gdi/png.h"

#include "gdi/dc.h"
#include "gdi/display.h"
#include "gdi/mono.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::gdi {

namespace {

std::vector<std::uint8_t> pixelBytes(const Surface& surface, int channels)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(surface.width) * surface.height * channels);
    std::uint8_t* out = bytes.data();
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            if (surface.format == PixelFormat::Mono1) {
                *out++ = bitAt(monoRow(surface, y), x) ? 0xFF : 0x00;
                continue;
            }
            std::uint32_t pixel = surface.colourAt(x, y);
            *out++ = static_cast<std::uint8_t>(pixel >> 16);
            *out++ = static_cast<std::uint8_t>(pixel >> 8);
            *out++ = static_cast<std::uint8_t>(pixel);
        }
    }
    return bytes;
}

// The screen pixels a window context covers, as a surface of their own.
Surface windowPart(const DeviceContext& dc)
{
    const Surface& screen = screenSurface();
    int right = dc.originX;
    int bottom = dc.originY;
    for (const Box& box : dc.visible.rects()) {
        right = std::max(right, box.right);
        bottom = std::max(bottom, box.bottom);
    }
    int left = std::clamp(dc.originX, 0, screen.width);
    int top = std::clamp(dc.originY, 0, screen.height);
    right = std::clamp(right, left, screen.width);
    bottom = std::clamp(bottom, top, screen.height);
    Surface part = Surface::makeColour(right - left, bottom - top);
    for (int y = 0; y < part.height; ++y)
        std::copy_n(&screen.colour[static_cast<std::size_t>(top + y) * screen.width + left], part.width,
                    &part.colour[static_cast<std::size_t>(y) * part.width]);
    return part;
}

} // namespace

bool writePng(const Surface& surface, const std::string& path)
{
    if (surface.width <= 0 || surface.height <= 0)
        return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.width);
    image.height = static_cast<png_uint_32>(surface.height);
    bool grey = surface.format == PixelFormat::Mono1;
    image.format = grey ? PNG_FORMAT_GRAY : PNG_FORMAT_RGB;
    std::vector<std::uint8_t> bytes = pixelBytes(surface, grey ? 1 : 3);
    bool written = png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}

bool writePng(HBITMAP bitmap, const std::string& path)
{
    auto* object = handles().get<BitmapObject>(bitmap.value(), ObjectKind::Bitmap);
    return object && writePng(object->surface, path);
}

bool writePng(HDC handle, const std::string& path)
{
    DeviceContext* dc = findDC(handle);
    if (!dc)
        return false;
    if (dc->kind == DcKind::Window)
        return writePng(windowPart(*dc), path);
    const Surface* target = sourceSurface(*dc);
    return target && writePng(*target, path);
}

} // namespace platform::gdi
