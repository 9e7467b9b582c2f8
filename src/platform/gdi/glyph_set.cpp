// Sizing follows the platform's rule for outline fonts: a positive height is the cell
// (the face's Windows ascent plus descent), so the em is scaled down by that ratio, and
// the internal leading is what the cell holds above the em.
#include "gdi/glyph_set.h"

#include "gdi/text_codepage.h"

#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

namespace platform::gdi {
namespace {

// Design units of the face, as its OS/2 and horizontal header tables give them.
struct DesignMetrics {
    int unitsPerEm = 0;
    int winAscent = 0;
    int winDescent = 0;
    int lineGap = 0;
    int lineAscent = 0;
    int lineDescent = 0;
    int averageWidth = 0; // of the letters, as the metrics report it
    int weight = 0;
};

constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

struct PixelSize {
    int cell = 0;
    int ascent = 0;
    int emY = 0;
    int emX = 0;
};

int roundedRatio(long long value, long long multiplier, long long divisor)
{
    return static_cast<int>((value * multiplier + divisor / 2) / divisor);
}

int designLetterWidth(FT_Face face)
{
    long long total = 0;
    for (char letter : letters) {
        FT_Fixed advance = 0;
        if (FT_Get_Advance(face, FT_Get_Char_Index(face, static_cast<unsigned char>(letter)), FT_LOAD_NO_SCALE,
                           &advance) == 0)
            total += advance;
    }
    return roundedRatio(total, 1, letters.size());
}

DesignMetrics designMetrics(FT_Face face)
{
    DesignMetrics m;
    m.unitsPerEm = std::max<int>(face->units_per_EM, 1);
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    m.lineAscent = hhea ? hhea->Ascender : face->ascender;
    m.lineDescent = -(hhea ? hhea->Descender : face->descender);
    m.lineGap = hhea ? hhea->Line_Gap : 0;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        m.winAscent = os2->usWinAscent;
        m.winDescent = os2->usWinDescent;
        m.weight = os2->usWeightClass;
    } else {
        m.winAscent = m.lineAscent;
        m.winDescent = m.lineDescent;
        m.weight = (face->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
    }
    m.averageWidth = designLetterWidth(face);
    if (m.averageWidth <= 0)
        m.averageWidth = std::max<int>(face->max_advance_width / 2, 1);
    if (m.winAscent + m.winDescent <= 0)
        m.winAscent = m.unitsPerEm;
    return m;
}

std::optional<PixelSize> pixelSize(const DesignMetrics& m, SizeRequest request)
{
    int height = request.height == 0 ? GlyphSet::defaultCellHeight : request.height;
    int total = m.winAscent + m.winDescent;
    PixelSize size;
    if (height > 0) {
        size.cell = height;
        // Rounded down, so that the hinted outlines stay inside the cell.
        size.emY = std::max(1, static_cast<int>(static_cast<long long>(height) * m.unitsPerEm / total));
        size.ascent = roundedRatio(height, m.winAscent, total);
    } else {
        size.emY = -height;
        size.ascent = roundedRatio(size.emY, m.winAscent, m.unitsPerEm);
        size.cell = size.ascent + roundedRatio(size.emY, m.winDescent, m.unitsPerEm);
    }
    if (size.cell < 1 || size.cell > GlyphSet::largestCellHeight)
        return std::nullopt;
    size.emX = request.width == 0 ? size.emY
                                  : std::max(1, roundedRatio(std::abs(request.width), m.unitsPerEm, m.averageWidth));
    if (size.emX > 4 * GlyphSet::largestCellHeight)
        return std::nullopt;
    return size;
}

Glyph renderGlyph(FT_Face face, unsigned char byte, int ascent)
{
    char32_t character = unicodeFromWindows1252(byte);
    FT_UInt index = character != 0 ? FT_Get_Char_Index(face, character) : 0;
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0)
        return {};
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    Glyph glyph;
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO || bitmap.width == 0 || bitmap.rows == 0)
        return glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = ascent - slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.stride = (glyph.width + 7) / 8;
    glyph.bits.resize(static_cast<std::size_t>(glyph.stride * glyph.height));
    for (int row = 0; row < glyph.height; ++row) {
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        if (bitmap.pitch < 0)
            source = bitmap.buffer + static_cast<std::ptrdiff_t>(glyph.height - 1 - row) * -bitmap.pitch;
        std::memcpy(&glyph.bits[static_cast<std::size_t>(row * glyph.stride)], source,
                    static_cast<std::size_t>(glyph.stride));
    }
    return glyph;
}

} // namespace

std::unique_ptr<GlyphSet> GlyphSet::render(const OpenFace& face, SizeRequest request)
{
    assert(face.face);
    DesignMetrics design = designMetrics(face.face);
    std::optional<PixelSize> size = pixelSize(design, request);
    if (!size || FT_Set_Pixel_Sizes(face.face, static_cast<FT_UInt>(size->emX), static_cast<FT_UInt>(size->emY)) != 0)
        return nullptr;
    std::unique_ptr<GlyphSet> set(new GlyphSet);
    set->family_ = face.family;
    set->style_ = face.style;
    set->fixedPitch_ = FT_IS_FIXED_WIDTH(face.face);
    set->face_ = face.face;
    set->emX_ = size->emX;
    set->emY_ = size->emY;

    CellMetrics& m = set->metrics_;
    m.height = size->cell;
    m.ascent = size->ascent;
    m.descent = size->cell - size->ascent;
    m.emHeight = size->emY;
    m.internalLeading = std::max(0, size->cell - size->emY);
    int extraGap = design.lineGap - ((design.winAscent + design.winDescent) - (design.lineAscent + design.lineDescent));
    m.externalLeading = std::max(0, roundedRatio(std::max(extraGap, 0), size->emY, design.unitsPerEm));
    m.weight = design.weight;
    return set;
}

const Glyph& GlyphSet::glyph(unsigned char byte) const
{
    if (!rendered_[byte]) {
        // Sets of other sizes share the face, so its size is set again for each glyph.
        if (FT_Set_Pixel_Sizes(face_, static_cast<FT_UInt>(emX_), static_cast<FT_UInt>(emY_)) == 0)
            glyphs_[byte] = renderGlyph(face_, byte, metrics_.ascent);
        rendered_[byte] = true;
    }
    return glyphs_[byte];
}

int GlyphSet::averageWidth() const
{
    int total = 0;
    for (char letter : letters)
        total += glyph(static_cast<unsigned char>(letter)).advance;
    return roundedRatio(total, 1, letters.size());
}

int GlyphSet::maxWidth() const
{
    int widest = 0;
    for (int byte = 0; byte < 256; ++byte)
        widest = std::max(widest, glyph(static_cast<unsigned char>(byte)).advance);
    return widest;
}

} // namespace platform::gdi
