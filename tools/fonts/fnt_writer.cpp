// Every byte of the file is a function of the rendered font alone (no dates, no paths), so that
// a bake on any machine with the same outline fonts and FreeType gives the same file.
#include "fnt_writer.h"

#include "gdi/font_resource_format.h"

#include <algorithm>

namespace fonts {
namespace {

namespace fnt = platform::gdi::fnt;

// The layer carries every byte from the space on; the bytes below it are control codes, drawn
// with the default character as on the platform.
constexpr int firstChar = 0x20;
constexpr int lastChar = 0xFF;
// The header stores this and the break character relative to the first one: 0x81 - 0x20 = 0x61,
// and 0 for the space.
constexpr int defaultChar = 0x81;
constexpr int breakChar = 0x20;
constexpr int resolution = 96;
constexpr std::uint8_t familySwiss = 0x20, familyModern = 0x30;

// Puts little-endian values at absolute offsets of a buffer that already has its full size. An
// offset past the end throws from at() instead of growing the buffer. It keeps a reference, so the
// vector must outlive it.
class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) { }
    void byte(std::size_t at, int value) { out_.at(at) = static_cast<std::uint8_t>(value); }
    // Keeps the low 16 bits; a negative value comes out in two's complement, -1 as FF FF.
    void word(std::size_t at, int value)
    {
        byte(at, value & 0xFF);
        byte(at + 1, (value >> 8) & 0xFF);
    }
    // Low word first: 0x12345678 is stored as 78 56 34 12.
    void dword(std::size_t at, std::uint32_t value)
    {
        word(at, static_cast<int>(value & 0xFFFF));
        word(at + 2, static_cast<int>(value >> 16));
    }
    // 16.16 fixed point. The cast to unsigned comes before the shift so that negative spacing
    // works: -1 pixel becomes 0xFFFF0000.
    void fixed(std::size_t at, int pixels) { dword(at, static_cast<std::uint32_t>(pixels) << 16); }

private:
    std::vector<std::uint8_t>& out_;
};

// The glyph's rows regrouped into columns of eight pixels, bits past its width cleared.
std::vector<std::uint8_t> glyphColumns(const CellGlyph& glyph, int cellHeight)
{
    // The format stores all rows of the first eight-pixel column, then those of the next, while
    // the glyph holds its rows whole. A stride of 0 yields no bytes.
    std::vector<std::uint8_t> columns;
    for (int column = 0; column < glyph.stride; ++column) {
        // For a width of 10 the stride is 2: column 0 keeps 8 bits (mask 0xFF), column 1 keeps 2
        // (mask 0xC0).
        int bitsHere = std::min(8, glyph.width - 8 * column);
        auto keep = static_cast<std::uint8_t>(0xFF << (8 - bitsHere));
        for (int row = 0; row < cellHeight; ++row)
            columns.push_back(glyph.rows[static_cast<std::size_t>(row * glyph.stride + column)] & keep);
    }
    return columns;
}

// Sets only the fields that carry a value; the rest of the header stays at the zeros the buffer
// was created with.
void writeHeader(Writer& w, const RenderedFont& font, std::uint32_t size, std::uint32_t bitsOffset,
                 std::uint32_t faceOffset, int widthBytes)
{
    w.word(fnt::version, fnt::version3);
    w.dword(fnt::fileSize, size);
    w.word(fnt::type, 0);
    // Pixels to points, rounded to the nearest: an em of 13 gives (936 + 48) / 96 = 10.
    w.word(fnt::points, (font.emHeight * 72 + resolution / 2) / resolution);
    w.word(fnt::vertRes, resolution);
    w.word(fnt::horizRes, resolution);
    w.word(fnt::ascent, font.ascent);
    w.word(fnt::internalLeading, font.internalLeading);
    w.word(fnt::externalLeading, font.externalLeading);
    w.byte(fnt::italic, font.italic);
    w.word(fnt::weight, font.weight);
    // Zero marks a font whose characters differ in width.
    w.word(fnt::pixWidth, font.fixedPitch ? font.averageWidth : 0);
    w.word(fnt::pixHeight, font.cellHeight);
    // The bitwise or binds tighter than the conditional, so the variable pitch bit goes with the
    // Swiss family only.
    w.byte(fnt::pitchAndFamily, font.fixedPitch ? familyModern : familySwiss | fnt::variablePitchBit);
    w.word(fnt::avgWidth, font.averageWidth);
    w.word(fnt::maxWidth, font.maxWidth);
    w.byte(fnt::firstChar, firstChar);
    w.byte(fnt::lastChar, lastChar);
    w.byte(fnt::defaultChar, defaultChar - firstChar);
    w.byte(fnt::breakChar, breakChar - firstChar);
    w.word(fnt::widthBytes, widthBytes);
    w.dword(fnt::face, faceOffset);
    w.dword(fnt::bitsOffset, bitsOffset);
    // The ABC flag is set for fixed pitch too, because the character table has ABC entries in
    // either case.
    w.dword(fnt::flags, fnt::flagAbcProportional | fnt::flagOneColour);
}

} // namespace

// Lays the file out as header, character table, glyph bits and zero-terminated face name, with
// offsets counted from the start of the file.
std::vector<std::uint8_t> fontResourceBytes(const RenderedFont& font)
{
    // 0xFF - 0x20 + 2 = 225 entries: 224 characters and the sentinel.
    constexpr int entries = lastChar - firstChar + 2; // and a blank sentinel the width of the average
    // The table's size does not depend on the glyphs, so the place of the bits is known before any
    // is drawn and entries can hold final offsets.
    const std::size_t bitsOffset = fnt::headerSize + entries * fnt::abcEntrySize;
    std::vector<std::uint8_t> bits;
    std::vector<std::uint8_t> table(entries * fnt::abcEntrySize);
    Writer entry(table);
    int widthBytes = 0;
    for (int index = 0; index < entries; ++index) {
        CellGlyph sentinel;
        sentinel.advance = font.averageWidth;
        // The last index, 224, would ask for glyph 256, one past the end, and takes the sentinel
        // instead.
        const CellGlyph& glyph = index + firstChar <= lastChar ? font.glyphs[index + firstChar] : sentinel;
        std::size_t at = static_cast<std::size_t>(index) * fnt::abcEntrySize;
        entry.word(at + fnt::entryWidth, glyph.width);
        // Must be taken before this glyph's columns are appended. A glyph without ink shares its
        // offset with the next one.
        entry.dword(at + fnt::entryOffset, static_cast<std::uint32_t>(bitsOffset + bits.size()));
        entry.fixed(at + fnt::entryA, glyph.left);
        entry.fixed(at + fnt::entryB, glyph.width);
        // A, B and C add up to the advance. C is negative when ink passes it: advance 8, left -1
        // and width 10 give -1.
        entry.fixed(at + fnt::entryC, glyph.advance - glyph.left - glyph.width);
        std::vector<std::uint8_t> columns = glyphColumns(glyph, font.cellHeight);
        bits.insert(bits.end(), columns.begin(), columns.end());
        widthBytes += glyph.stride;
    }
    const std::size_t faceOffset = bitsOffset + bits.size();
    // The vector starts zeroed, which supplies the byte that ends the face name.
    std::vector<std::uint8_t> out(faceOffset + font.faceName.size() + 1);
    Writer w(out);
    // The sum of the strides is rounded up to an even number: 301 becomes 302.
    writeHeader(w, font, static_cast<std::uint32_t>(out.size()), static_cast<std::uint32_t>(bitsOffset),
                static_cast<std::uint32_t>(faceOffset), (widthBytes + 1) & ~1);
    // One byte less than the field, so a zero always ends the notice.
    std::string notice = font.copyright.substr(0, fnt::copyrightSize - 1);
    // Only a notice that was cut is shortened further: "A. B. Cxx" becomes "A. B.". Without a
    // sentence end it stays cut where the field ran out.
    if (notice.size() < font.copyright.size() && notice.rfind(". ") != std::string::npos)
        notice.resize(notice.rfind(". ") + 1); // whole sentences of a long notice
    std::copy(notice.begin(), notice.end(), out.begin() + fnt::copyright);
    std::copy(table.begin(), table.end(), out.begin() + fnt::headerSize);
    std::copy(bits.begin(), bits.end(), out.begin() + static_cast<std::ptrdiff_t>(bitsOffset));
    std::copy(font.faceName.begin(), font.faceName.end(), out.begin() + static_cast<std::ptrdiff_t>(faceOffset));
    return out;
}

} // namespace fonts
