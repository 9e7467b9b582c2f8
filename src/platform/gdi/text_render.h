// Strings of the code page laid out in one glyph set: their advance width, and their ink
// as one one-bit mask that a context paints in a single call.
#pragma once

#include "gdi/glyph_set.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::gdi {

// The sum of the characters' advances, in pixels.
int textWidth(const GlyphSet& glyphs, std::string_view text);

// Ink of a whole string, rows covering exactly the cell. Ink that a glyph puts left of the
// first pen position or past the last advance is kept, so left may be negative and width
// larger than the advance width.
struct TextMask {
    int left = 0;
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<std::uint8_t> bits; // most significant bit first, rows top-down
};

// Fills the mask anew; its bits keep their memory, so a mask kept between strings costs no
// allocation once it has held the longest.
void renderText(const GlyphSet& glyphs, std::string_view text, TextMask& mask);

} // namespace platform::gdi
