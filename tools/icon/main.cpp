// Writes the program's own icon, the first icon group of its resources as the layer reads it,
// as a PNG with its clear pixels clear, each pixel a square of ZOOM x ZOOM: the icon of the
// desktop entry, made from the same picture the program's windows carry.
// Usage: ossivant-icon ZOOM OUT.png
#include "host/host.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    int zoom = argc == 3 ? std::atoi(argv[1]) : 0;
    if (zoom < 1 || zoom > 16) {
        std::fputs("Usage: ossivant-icon ZOOM OUT.png (ZOOM 1 to 16)\n", stderr);
        return 2;
    }
    HINSTANCE instance = platform::registerModule(ossivantResources());
    const platform::IconPicture* icon = platform::programIconPicture(instance);
    if (!icon || icon->width <= 0 || icon->height <= 0) {
        std::fputs("ossivant-icon: the program has no icon the layer reads\n", stderr);
        return 1;
    }
    int width = icon->width * zoom, height = icon->height * zoom;
    std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = icon->argb[std::size_t(y / zoom) * std::size_t(icon->width) + std::size_t(x / zoom)];
            std::uint8_t* out = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            out[0] = std::uint8_t(pixel >> 16);
            out[1] = std::uint8_t(pixel >> 8);
            out[2] = std::uint8_t(pixel);
            out[3] = std::uint8_t(pixel >> 24);
        }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    bool written = png_image_write_to_file(&image, argv[2], 0, rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    if (!written) {
        std::fprintf(stderr, "ossivant-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
