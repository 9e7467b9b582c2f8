// Pixel storage behind bitmaps and the virtual screen: 32-bit RGB colour surfaces, true
// one-bit monochrome surfaces, and colour images held at one byte a pixel until drawn on.
// The gdi draws on them; the hosts show the screen's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

enum class PixelFormat { Colour32, Mono1, Indexed8 };

// Where cell (column, row) is in rows of `rowLength` cells kept one after another; the cell
// lies in them, so none of the three is negative.
constexpr std::size_t rowMajorIndex(int column, int row, int rowLength)
{
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(rowLength) + static_cast<std::size_t>(column);
}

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
    // Indexed8: a colour image of at most 256 pixel values (a loaded bitmap), a quarter of its
    // Colour32 size: one index into palette per pixel, rows top-down, stride = width.
    std::vector<std::uint8_t> indices;
    std::vector<std::uint32_t> palette;

    static Surface makeColour(int width, int height);
    static Surface makeMono(int width, int height);

    bool isColour() const { return format != PixelFormat::Mono1; }
    // Where pixel (x, y), which lies on the surface, is in `colour` or `indices`.
    std::size_t pixelIndex(int x, int y) const { return rowMajorIndex(x, y, width); }
    // The 0x00RRGGBB value of a pixel of a colour surface, in either form.
    std::uint32_t colourAt(int x, int y) const
    {
        std::size_t at = pixelIndex(x, y);
        return format == PixelFormat::Indexed8 ? palette[indices[at]] : colour[at];
    }
    // Brings an Indexed8 surface to Colour32, the form drawing writes; others stay as they are.
    void expandColours();
};

// The colour image's pixels as Indexed8 when they take at most 256 values, else unchanged.
Surface indexedIfFew(Surface colours);

} // namespace platform
