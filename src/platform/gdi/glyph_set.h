// One face at one size: its cell metrics and a one-bit glyph for every byte of the code
// page, each rendered with the face's hinting for monochrome output the first time it is
// needed, so that a new size costs only the characters actually drawn.
#pragma once

#include "gdi/font_faces.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::gdi {

// A glyph's ink as a one-bit mask (most significant bit first, rows top-down), placed
// relative to the pen position at the top of the cell.
struct Glyph {
    int advance = 0;
    int left = 0; // first column of the mask, from the pen position
    int top = 0;  // first row of the mask, from the top of the cell
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<std::uint8_t> bits;

    bool inkAt(int column, int row) const
    {
        return (bits[static_cast<std::size_t>(row * stride + column / 8)] >> (7 - column % 8)) & 1;
    }
};

// lfHeight and lfWidth of a logical font: height > 0 the cell height, < 0 the em height,
// 0 the default; width 0 the face's proportions, otherwise the average character width.
struct SizeRequest {
    int height = 0;
    int width = 0;
};

struct CellMetrics {
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int weight = 0;
    int emHeight = 0;
};

class GlyphSet {
public:
    static constexpr int defaultCellHeight = 16;
    static constexpr int largestCellHeight = 256;

    // Empty when the size is beyond what the layer renders or FreeType refuses it. The face
    // must stay open for as long as the set is used.
    static std::unique_ptr<GlyphSet> render(const OpenFace& face, SizeRequest request);

    const CellMetrics& metrics() const { return metrics_; }
    const Glyph& glyph(unsigned char byte) const;
    // The mean advance of the 26 letters in both cases, and the widest advance of all.
    int averageWidth() const;
    int maxWidth() const;
    FaceFamily family() const { return family_; }
    FaceStyle style() const { return style_; }
    bool fixedPitch() const { return fixedPitch_; }

private:
    GlyphSet() = default;

    FT_Face face_ = nullptr;
    int emX_ = 0;
    int emY_ = 0;
    CellMetrics metrics_;
    mutable std::array<Glyph, 256> glyphs_;
    mutable std::array<bool, 256> rendered_{};
    FaceFamily family_{};
    FaceStyle style_{};
    bool fixedPitch_ = false;
};

} // namespace platform::gdi
