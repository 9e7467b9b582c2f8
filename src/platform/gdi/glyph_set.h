// One baked face at one size, read from its raster font resource: the cell metrics and a
// one-bit glyph for every byte of the code page (bytes outside the font's range drawn with its
// default character).
#pragma once

#include "core/surface.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gdi {

// A glyph's ink as a one-bit mask (most significant bit first, rows top-down) covering the
// cell's rows, placed `left` pixels right of the pen position (left may be negative, and the
// mask may reach past the advance).
struct Glyph {
    int advance = 0;
    int left = 0;
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<std::uint8_t> bits;

    bool inkAt(int column, int row) const
    {
        return (bits[rowMajorIndex(column / 8, row, stride)] >> (7 - column % 8)) & 1;
    }
};

struct CellMetrics {
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int weight = 0;
    int pixelWidth = 0; // 0 for a font of variable pitch
};

class GlyphSet {
public:
    static constexpr int largestCellHeight = 256;

    // Null when the bytes are not a well-formed raster font resource (version 3.0, one colour)
    // whose every offset and size lies inside them.
    static std::unique_ptr<GlyphSet> read(const std::uint8_t* data, std::size_t size);

    const CellMetrics& metrics() const { return metrics_; }
    const Glyph& glyph(unsigned char byte) const;
    int averageWidth() const { return averageWidth_; }
    int maxWidth() const { return maxWidth_; }
    std::string_view faceName() const { return faceName_; }
    bool italic() const { return italic_; }
    bool fixedPitch() const { return fixedPitch_; }
    std::uint8_t family() const { return family_; } // the FF_ value
    std::uint8_t charSet() const { return charSet_; }
    unsigned char firstChar() const { return firstChar_; }
    unsigned char lastChar() const { return lastChar_; }
    unsigned char defaultChar() const { return defaultChar_; }
    unsigned char breakChar() const { return breakChar_; }

private:
    GlyphSet() = default;
    bool readHeader(const std::uint8_t* data, std::size_t size);
    bool readGlyphs(const std::uint8_t* data, std::size_t size, std::uint32_t flags);

    CellMetrics metrics_;
    int averageWidth_ = 0;
    int maxWidth_ = 0;
    std::string faceName_;
    bool italic_ = false;
    bool fixedPitch_ = false;
    std::uint8_t family_ = 0;
    std::uint8_t charSet_ = 0;
    unsigned char firstChar_ = 0;
    unsigned char lastChar_ = 0;
    unsigned char defaultChar_ = 0;
    unsigned char breakChar_ = 0;
    std::vector<Glyph> glyphs_; // firstChar_ to lastChar_
};

} // namespace platform::gdi
