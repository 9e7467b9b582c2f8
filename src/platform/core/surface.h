// Pixel storage behind bitmaps and the virtual screen: 32-bit RGB colour surfaces and true
// one-bit monochrome surfaces. The gdi draws on them; the hosts show the screen's.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

enum class PixelFormat { Colour32, Mono1 };

struct Surface {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Colour32;
    // Colour32: one 0x00RRGGBB value per pixel, rows top-down, stride = width.
    std::vector<std::uint32_t> colour;
    // Mono1: bits packed most significant first, rows top-down, monoStride bytes a row;
    // a 1 bit is white, a 0 bit black.
    std::vector<std::uint8_t> mono;
    int monoStride = 0;

    static Surface makeColour(int width, int height);
    static Surface makeMono(int width, int height);
};

} // namespace platform
