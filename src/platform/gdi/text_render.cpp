// Lays out a string glyph after glyph from one pen position and merges the glyph masks into
// one, in two passes: the first finds how far the ink reaches, the second copies it.
#include "gdi/text_render.h"

#include <algorithm>

namespace platform::gdi {
namespace {

const Glyph& glyphOf(const GlyphSet& glyphs, char byte) { return glyphs.glyph(static_cast<unsigned char>(byte)); }

void copyGlyph(TextMask& mask, const Glyph& glyph, int penX)
{
    if (glyph.width <= 0)
        return; // no ink, and the mask may have no bits to point into
    int rows = std::min(glyph.height, mask.height);
    for (int row = 0; row < rows; ++row) {
        std::uint8_t* target = &mask.bits[rowMajorIndex(0, row, mask.stride)];
        for (int column = 0; column < glyph.width; ++column) {
            if (!glyph.inkAt(column, row))
                continue;
            int x = penX + glyph.left + column - mask.left;
            target[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
    }
}

} // namespace

int textWidth(const GlyphSet& glyphs, std::string_view text)
{
    int width = 0;
    for (char byte : text)
        width += glyphOf(glyphs, byte).advance;
    return width;
}

void renderText(const GlyphSet& glyphs, std::string_view text, TextMask& mask)
{
    int penX = 0;
    int inkLeft = 0;
    int inkRight = 0;
    for (char byte : text) {
        const Glyph& glyph = glyphOf(glyphs, byte);
        if (glyph.width > 0) {
            inkLeft = std::min(inkLeft, penX + glyph.left);
            inkRight = std::max(inkRight, penX + glyph.left + glyph.width);
        }
        penX += glyph.advance;
    }
    mask.left = inkLeft;
    mask.width = std::max(inkRight, penX) - inkLeft;
    mask.height = glyphs.metrics().height;
    mask.stride = (mask.width + 7) / 8;
    mask.bits.assign(rowMajorIndex(0, mask.height, mask.stride), 0);
    penX = 0;
    for (char byte : text) {
        const Glyph& glyph = glyphOf(glyphs, byte);
        copyGlyph(mask, glyph, penX);
        penX += glyph.advance;
    }
}

} // namespace platform::gdi
