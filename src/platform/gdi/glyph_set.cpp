// The reader trusts nothing in the resource: every offset and size is checked against the bytes
// before it is followed, in 64-bit arithmetic, so a cut or corrupted font is refused whole.
#include "gdi/glyph_set.h"

#include "gdi/font_resource_format.h"

#include <algorithm>
#include <cstring>

namespace platform::gdi {
namespace {

// Beyond any font the layer bakes; a wider glyph or larger space is taken for corruption.
constexpr int largestSpan = 1024;
constexpr std::size_t longestFaceName = 31;

// Put together byte by byte, so neither the host's byte order nor the alignment of the field
// matters. The caller must already know that both bytes exist.
std::uint32_t word(const std::uint8_t* data, std::size_t at)
{
    return static_cast<std::uint32_t>(data[at]) | static_cast<std::uint32_t>(data[at + 1]) << 8;
}
std::uint32_t dword(const std::uint8_t* data, std::size_t at) { return word(data, at) | word(data, at + 2) << 16; }
// The whole pixels of a 16.16 fixed-point value.
int fixedPixels(const std::uint8_t* data, std::size_t at)
{
    // The upper word is the whole part, and the signed cast keeps negative spacing: 0xFFFF becomes
    // -1. The fraction is dropped, which rounds down, so -0.5 also gives -1.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(word(data, at + 2)));
}

// A glyph's bitmap, stored in columns of eight pixels, regrouped into rows.
Glyph glyphFromColumns(const std::uint8_t* columns, int width, int height)
{
    Glyph glyph;
    glyph.width = width;
    glyph.height = height;
    glyph.stride = (width + 7) / 8;
    glyph.bits.resize(rowMajorIndex(0, height, glyph.stride));
    // The source index swaps the roles of row and column, because each stored column is a run of
    // height bytes. At width 10 and height 12 the stride is 2, and column 1, row 3 moves from byte
    // 15 to byte 7.
    for (int column = 0; column < glyph.stride; ++column)
        for (int row = 0; row < height; ++row)
            glyph.bits[rowMajorIndex(column, row, glyph.stride)] = columns[rowMajorIndex(row, column, height)];
    return glyph;
}

} // namespace

std::unique_ptr<GlyphSet> GlyphSet::read(const std::uint8_t* data, std::size_t size)
{
    if (!data || size < fnt::headerSize || word(data, fnt::version) != fnt::version3)
        return nullptr;
    // From here on the declared size is the limit, not the buffer's, so bytes after the declared
    // end are ignored and no offset may point at them.
    std::uint32_t declared = dword(data, fnt::fileSize);
    if (declared < fnt::headerSize || declared > size)
        return nullptr;
    std::unique_ptr<GlyphSet> set(new GlyphSet);
    std::uint32_t flags = dword(data, fnt::flags);
    // The header has to be read first: readGlyphs takes the character range and cell height from
    // it. A failure in either discards the partly filled set.
    if (!set->readHeader(data, declared) || !set->readGlyphs(data, declared, flags))
        return nullptr;
    return set;
}

bool GlyphSet::readHeader(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t flags = dword(data, fnt::flags);
    bool oneColour = (flags & fnt::flagOneColour) != 0 && (flags & fnt::flagsOtherColours) == 0;
    if ((word(data, fnt::type) & 1) != 0 || !oneColour)
        return false;
    metrics_.height = static_cast<int>(word(data, fnt::pixHeight));
    metrics_.ascent = static_cast<int>(word(data, fnt::ascent));
    metrics_.internalLeading = static_cast<int>(word(data, fnt::internalLeading));
    metrics_.externalLeading = static_cast<int>(word(data, fnt::externalLeading));
    metrics_.weight = static_cast<int>(word(data, fnt::weight));
    metrics_.pixelWidth = static_cast<int>(word(data, fnt::pixWidth));
    // An ascent above the height would make the descent computed below negative.
    if (metrics_.height < 1 || metrics_.height > largestCellHeight || metrics_.ascent > metrics_.height ||
        metrics_.internalLeading > metrics_.height || metrics_.pixelWidth > largestSpan)
        return false;
    metrics_.descent = metrics_.height - metrics_.ascent;
    averageWidth_ = static_cast<int>(word(data, fnt::avgWidth));
    maxWidth_ = static_cast<int>(word(data, fnt::maxWidth));
    italic_ = data[fnt::italic] != 0;
    std::uint8_t pitchAndFamily = data[fnt::pitchAndFamily];
    fixedPitch_ = (pitchAndFamily & fnt::variablePitchBit) == 0;
    family_ = pitchAndFamily & 0xF0;
    charSet_ = data[fnt::charSet];
    firstChar_ = data[fnt::firstChar];
    lastChar_ = data[fnt::lastChar];
    // Both characters are stored as distances from firstChar_, so they are compared with the
    // length of the range. This keeps the fallback in glyph() inside the table.
    if (firstChar_ > lastChar_ || data[fnt::defaultChar] > lastChar_ - firstChar_ ||
        data[fnt::breakChar] > lastChar_ - firstChar_)
        return false;
    // With firstChar_ 32, a stored 95 stands for character 127.
    defaultChar_ = static_cast<unsigned char>(firstChar_ + data[fnt::defaultChar]);
    breakChar_ = static_cast<unsigned char>(firstChar_ + data[fnt::breakChar]);
    std::uint32_t face = dword(data, fnt::face);
    if (face < fnt::headerSize || face >= size)
        return false;
    const auto* name = reinterpret_cast<const char*>(data + face);
    // The search stops at the end of the font, so a name without a terminating zero is refused
    // rather than read past the data.
    const auto* end = static_cast<const char*>(std::memchr(name, 0, size - face));
    if (!end || end == name || static_cast<std::size_t>(end - name) > longestFaceName)
        return false;
    faceName_.assign(name, end);
    return true;
}

bool GlyphSet::readGlyphs(const std::uint8_t* data, std::size_t size, std::uint32_t flags)
{
    bool abc = (flags & fnt::flagAbcProportional) != 0;
    if (!abc && (flags & (fnt::flagFixed | fnt::flagProportional)) == 0)
        return false;
    std::size_t entrySize = abc ? fnt::abcEntrySize : fnt::entrySize;
    // Both ends of the range count, giving 1 to 256 glyphs.
    std::size_t count = static_cast<std::size_t>(lastChar_ - firstChar_) + 1;
    std::size_t cellHeight = static_cast<std::size_t>(metrics_.height); // checked positive with the header
    // The table holds one entry more, the sentinel, which nothing draws.
    if (fnt::headerSize + (count + 1) * entrySize > size)
        return false;
    for (std::size_t index = 0; index < count; ++index) {
        const std::uint8_t* entry = data + fnt::headerSize + index * entrySize;
        std::uint32_t storedWidth = word(entry, fnt::entryWidth);
        std::uint64_t offset = dword(entry, fnt::entryOffset);
        // The 64-bit offset keeps the sum from wrapping when the stored offset is near the 32-bit
        // limit.
        if (storedWidth > largestSpan || offset + fnt::glyphBytes(storedWidth, cellHeight) > size)
            return false;
        int width = static_cast<int>(storedWidth);
        int a = abc ? fixedPixels(entry, fnt::entryA) : 0;
        int c = abc ? fixedPixels(entry, fnt::entryC) : 0;
        // The width is stored twice in an ABC entry, and a font whose two values disagree is
        // refused.
        if (abc && fixedPixels(entry, fnt::entryB) != width)
            return false;
        int advance = a + width + c;
        // C has no check of its own; the limits on A, the width and the advance bound it. With A
        // -1, width 7 and C 1 the advance is 7. An advance of zero is accepted.
        if (a < -largestSpan || a > largestSpan || advance < 0 || advance > largestSpan)
            return false;
        Glyph glyph = glyphFromColumns(data + offset, width, metrics_.height);
        glyph.left = a;
        glyph.advance = advance;
        // Glyphs are added in character order without gaps, which lets glyph() index by distance
        // from firstChar_.
        glyphs_.push_back(std::move(glyph));
    }
    return true;
}

const Glyph& GlyphSet::glyph(unsigned char byte) const
{
    // The substitute lies within the range, as readHeader checked, so the index below is valid for
    // every byte value.
    if (byte < firstChar_ || byte > lastChar_)
        byte = defaultChar_;
    return glyphs_[byte - firstChar_];
}

} // namespace platform::gdi
