// One outline face rendered at one size exactly as the layer once drew it at run time: the
// platform's cell sizing for outline fonts, FreeType's hinting for monochrome output, and a
// one-bit glyph for every byte of code page 1252, cut to the cell.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fonts {

// What to render: an outline font file, and lfHeight and lfWidth of the logical font it serves
// (height > 0 the cell height, < 0 the em height; width 0 the face's proportions, otherwise
// the average character width).
struct FontSpec {
    std::string outputFile;
    std::string fontFile; // under the system's font folders
    std::string faceName;
    int height = 0;
    int width = 0;
};

// A glyph's ink over the whole cell: `width` columns from `left` pixels right of the pen (left
// may be negative, and left + width may pass the advance), one row of `stride` bytes a cell row.
struct CellGlyph {
    int advance = 0;
    int left = 0;
    int width = 0;
    int stride = 0;
    std::vector<std::uint8_t> rows;
};

struct RenderedFont {
    std::string faceName;
    std::string copyright; // the outline font's own notice
    int cellHeight = 0;
    int ascent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int emHeight = 0;
    int weight = 0;
    bool italic = false;
    bool fixedPitch = false;
    int averageWidth = 0; // the mean advance of the 26 letters in both cases
    int maxWidth = 0;     // the widest advance of every byte
    std::array<CellGlyph, 256> glyphs;
};

// Empty, with the reason on standard error, when the font file cannot be opened or the size is
// refused.
std::optional<RenderedFont> renderFont(const FontSpec& spec);

} // namespace fonts
