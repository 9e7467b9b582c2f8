// Sizing follows the platform's rule for outline fonts: a positive height is the cell (the
// face's Windows ascent plus descent), so the em is scaled down by that ratio, and the internal
// leading is what the cell holds above the em.
#include "outline_render.h"

#include "gdi/text_codepage.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string_view>

namespace fonts {
namespace {

// Turns an outline font into one-bit glyph pictures, one for each of the 256 byte values, set in a
// cell of fixed height. renderFont leads: it opens the face, reads its measures in design units,
// has pixelSize turn them into an em and a cell in pixels, sets that size on the face and only
// then draws the glyphs. A font that cannot be opened or sized gives a message and an empty
// result, while a single glyph that fails is merely left blank.
constexpr std::string_view fontRoots[] = {"/usr/share/fonts/truetype/", "/usr/local/share/fonts/truetype/"};
// The average width is taken over these 52 letters, first in design units to choose the em's
// width, later in pixels for the finished font.
constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Stands in for a requested height of 0.
constexpr int defaultCellHeight = 16;
constexpr int largestCellHeight = 256;

// Design units of the face, as its OS/2 and horizontal header tables give them.
struct DesignMetrics {
    int unitsPerEm = 0;
    int winAscent = 0;
    int winDescent = 0;
    int lineGap = 0;
    int lineAscent = 0;
    // Held as a positive distance below the baseline, unlike in the font's tables.
    int lineDescent = 0;
    int averageWidth = 0; // of the letters
    int weight = 0;
};

// The cell is the full height in rows and the ascent counts those above the baseline. The two em
// sizes differ only when the spec asks for a width.
struct PixelSize {
    int cell = 0;
    int ascent = 0;
    int emY = 0;
    int emX = 0;
};

// Owns the FreeType instance; a null handle means that it could not be started. It must outlive
// the faces opened from it, since FT_Done_FreeType frees those as well.
struct Library {
    FT_Library handle = nullptr;
    Library()
    {
        if (FT_Init_FreeType(&handle) != 0)
            handle = nullptr;
    }
    ~Library()
    {
        if (handle)
            FT_Done_FreeType(handle);
    }
};

// unique_ptr does not call its deleter for a null pointer, so no check is needed here.
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Face = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceCloser>;

// Tries the folders in order and takes the first file that opens as a font; null if there is none.
// Index 0 picks the first face of the file.
Face openFace(FT_Library library, const std::string& file)
{
    for (std::string_view root : fontRoots) {
        std::string path = std::string(root).append(file);
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), 0, &face) == 0)
            return Face(face);
    }
    return nullptr;
}

// Rounds to the nearest, halves up, for values that are not negative: 7 * 3 / 2 gives (21 + 1) / 2
// = 11. The divisor must be above zero. The wide type keeps the product from overflowing.
int roundedRatio(long long value, long long multiplier, long long divisor)
{
    return static_cast<int>((value * multiplier + divisor / 2) / divisor);
}

int designLetterWidth(FT_Face face)
{
    long long total = 0;
    for (char letter : letters) {
        FT_Fixed advance = 0;
        // Without scaling the advance comes in design units, so no size need be set yet. A letter
        // whose advance cannot be read adds nothing but still counts in the divisor.
        if (FT_Get_Advance(face, FT_Get_Char_Index(face, static_cast<unsigned char>(letter)), FT_LOAD_NO_SCALE,
                           &advance) == 0)
            total += advance;
    }
    return roundedRatio(total, 1, letters.size());
}

DesignMetrics designMetrics(FT_Face face)
{
    DesignMetrics m;
    // A face without outlines may report 0 here, and this value is divided by later.
    m.unitsPerEm = std::max<int>(face->units_per_EM, 1);
    // The tables belong to the face and are not freed here; the pointer is null if the font lacks
    // the table.
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    m.lineAscent = hhea ? hhea->Ascender : face->ascender;
    m.lineDescent = -(hhea ? hhea->Descender : face->descender);
    m.lineGap = hhea ? hhea->Line_Gap : 0;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF. Then, or when both Windows measures
    // are 0, the line measures and the bold flag take their place.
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
    // pixelSize divides by the average width, so a face without usable letter advances gets half
    // its widest advance, and at least 1.
    if (m.averageWidth <= 0)
        m.averageWidth = std::max<int>(face->max_advance_width / 2, 1);
    // Keeps the sum of ascent and descent above zero, as pixelSize divides by that too.
    if (m.winAscent + m.winDescent <= 0)
        m.winAscent = m.unitsPerEm;
    return m;
}

// Relies on designMetrics having left the em, the average width and the ascent-descent sum above
// zero. Returns nothing for a size outside the limits.
std::optional<PixelSize> pixelSize(const DesignMetrics& m, const FontSpec& spec)
{
    int height = spec.height == 0 ? defaultCellHeight : spec.height;
    int total = m.winAscent + m.winDescent;
    PixelSize size;
    if (height > 0) {
        // For example, with 2048 units to the em, ascent 1854 and descent 434, a height of 16
        // gives an em of 14 (14.3 rounded down) and an ascent of 13.
        size.cell = height;
        // Rounded down, so that the hinted outlines stay inside the cell.
        size.emY = std::max(1, static_cast<int>(static_cast<long long>(height) * m.unitsPerEm / total));
        size.ascent = roundedRatio(height, m.winAscent, total);
    } else {
        // A negative height gives the em itself. With the same measures, -14 gives ascent 13 and
        // descent 3, so a cell of 16. The cell is the sum of the rounded parts, which keeps the
        // baseline on a whole row.
        size.emY = -height;
        size.ascent = roundedRatio(size.emY, m.winAscent, m.unitsPerEm);
        size.cell = size.ascent + roundedRatio(size.emY, m.winDescent, m.unitsPerEm);
    }
    if (size.cell < 1 || size.cell > largestCellHeight)
        return std::nullopt;
    // A requested width is that of the average letter, so the em is scaled to match: width 8 with
    // an average of 1000 units out of 2048 gives 16.
    size.emX =
        spec.width == 0 ? size.emY : std::max(1, roundedRatio(std::abs(spec.width), m.unitsPerEm, m.averageWidth));
    if (size.emX > 4 * largestCellHeight)
        return std::nullopt;
    return size;
}

// The glyph's rows that fall inside the cell, each placed at its row of the cell.
CellGlyph renderGlyph(FT_Face face, unsigned char byte, int ascent, int cellHeight)
{
    // A byte without a character, or a character the face lacks, gets glyph 0, the face's own sign
    // for a missing glyph.
    char32_t character = platform::gdi::unicodeFromWindows1252(byte);
    FT_UInt index = character != 0 ? FT_Get_Char_Index(face, character) : 0;
    // The outline is hinted for one-bit output and rendered as such; the two modes belong
    // together. The bitmap lives in the face's slot and is overwritten by the next load, so its
    // rows are copied below.
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0)
        return {};
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    CellGlyph glyph;
    // The advance is in 64ths of a pixel and is rounded to the nearest: 500 gives 532 >> 6 = 8.
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    // A glyph without ink, such as the space, keeps its advance but gets no rows.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO || bitmap.width == 0 || bitmap.rows == 0)
        return glyph;
    glyph.left = slot->bitmap_left;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.stride = (glyph.width + 7) / 8;
    glyph.rows.assign(static_cast<std::size_t>(glyph.stride * cellHeight), 0);
    // The cell row of the bitmap's top: ascent 13 and bitmap_top 10 give row 3. With bitmap_top 15
    // it is -2, and the loop starts at bitmap row 2 to stay inside the cell.
    int top = ascent - slot->bitmap_top;
    for (int row = std::max(0, -top); row < static_cast<int>(bitmap.rows) && top + row < cellHeight; ++row) {
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        // A negative pitch is taken as rows stored bottom first, so row 0 is the last one in the
        // buffer.
        if (bitmap.pitch < 0)
            source = bitmap.buffer + static_cast<std::ptrdiff_t>(bitmap.rows - 1 - row) * -bitmap.pitch;
        // Copies only the bytes that hold pixels, as the bitmap's own rows may be padded wider.
        std::memcpy(&glyph.rows[static_cast<std::size_t>((top + row) * glyph.stride)], source,
                    static_cast<std::size_t>(glyph.stride));
    }
    return glyph;
}

// The face's copyright notice in its English (or any) Windows name record, as ASCII.
std::string copyrightOf(FT_Face face)
{
    std::string notice;
    for (FT_UInt i = 0; i < FT_Get_Sfnt_Name_Count(face); ++i) {
        FT_SfntName name{};
        if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != TT_NAME_ID_COPYRIGHT ||
            name.platform_id != TT_PLATFORM_MICROSOFT)
            continue;
        // Each matching record replaces the one before, so without a US English record the last
        // one read stands.
        notice.clear();
        for (FT_UInt at = 0; at + 1 < name.string_len; at += 2) {
            unsigned code = name.string[at] << 8 | name.string[at + 1];
            notice += code >= 0x20 && code < 0x7F ? static_cast<char>(code) : '?';
        }
        if (name.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES)
            break;
    }
    return notice;
}

} // namespace

std::optional<RenderedFont> renderFont(const FontSpec& spec)
{
    // Declared before the face so that it is destroyed after it.
    Library library;
    Face face = library.handle ? openFace(library.handle, spec.fontFile) : nullptr;
    if (!face) {
        std::cerr << spec.fontFile << ": cannot open the font file\n";
        return std::nullopt;
    }
    DesignMetrics design = designMetrics(face.get());
    std::optional<PixelSize> size = pixelSize(design, spec);
    // The size must be set on the face before renderGlyph runs; width comes first, then height.
    if (!size ||
        FT_Set_Pixel_Sizes(face.get(), static_cast<FT_UInt>(size->emX), static_cast<FT_UInt>(size->emY)) != 0) {
        std::cerr << spec.fontFile << ": size " << spec.height << " x " << spec.width << " refused\n";
        return std::nullopt;
    }
    RenderedFont font;
    font.faceName = spec.faceName;
    font.copyright = copyrightOf(face.get());
    font.cellHeight = size->cell;
    font.ascent = size->ascent;
    font.emHeight = size->emY;
    font.internalLeading = std::max(0, size->cell - size->emY);
    // The line gap counts only as far as the Windows cell does not already cover it: a gap of 100
    // with a cell of 2300 against line measures of 2250 leaves 50.
    int extraGap = design.lineGap - ((design.winAscent + design.winDescent) - (design.lineAscent + design.lineDescent));
    font.externalLeading = std::max(0, roundedRatio(std::max(extraGap, 0), size->emY, design.unitsPerEm));
    font.weight = design.weight;
    font.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    font.fixedPitch = FT_IS_FIXED_WIDTH(face.get());
    for (int byte = 0; byte < 256; ++byte)
        font.glyphs[byte] = renderGlyph(face.get(), static_cast<unsigned char>(byte), size->ascent, size->cell);
    // Averaged anew from the drawn advances, which hinting and rounding may have moved away from
    // the design width.
    int letterTotal = 0;
    for (char letter : letters)
        letterTotal += font.glyphs[static_cast<unsigned char>(letter)].advance;
    font.averageWidth = roundedRatio(letterTotal, 1, letters.size());
    // The widest advance, not the widest ink.
    for (const CellGlyph& glyph : font.glyphs)
        font.maxWidth = std::max(font.maxWidth, glyph.advance);
    return font;
}

} // namespace fonts
