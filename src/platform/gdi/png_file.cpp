// PNG output through libpng's simplified writer.
#include "gdi/png.h"

#include "gdi/mono.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace platform::gdi {
namespace {

// Writes a surface to disk as a PNG: pixelBytes flattens the pixels into one packed buffer, and
// writePng describes that buffer to libpng and hands it over. The two must agree on the channel
// count, one for mono and three for colour, because the pixel loop writes by surface format and
// uses the count only to size the buffer.
std::vector<std::uint8_t> pixelBytes(const Surface& surface, std::size_t channels)
{
    std::vector<std::uint8_t> bytes(surface.pixelIndex(0, surface.height) * channels);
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

} // namespace

bool pngAvailable() { return true; }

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
    // The zero after the path asks for no conversion to 8 bits; the zero after the data tells
    // libpng that rows follow each other without padding, as pixelBytes lays them out.
    bool written = png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}

} // namespace platform::gdi
