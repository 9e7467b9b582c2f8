// The raster font reader: the baked fonts read whole, ABC spacing places ink left of the pen
// and past the advance, and a cut or corrupted resource is refused without reading outside it.
#include "gdi/font_faces.h"
#include "gdi/font_resource_format.h"
#include "gdi/text_render.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace platform::gdi {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads low byte first and does not check the range, so at + 3 must lie inside the data. The top
// byte is made unsigned before the shift; as a promoted int, a value of 0x80 or more would be
// shifted into the sign bit.
std::uint32_t dwordAt(const Bytes& bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t(bytes[at + 3]) << 24;
}
// Overwrites in place and never grows the vector, so the field must already exist. Bits above the
// low 16 are dropped.
void putWord(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    bytes[at] = std::uint8_t(value);
    bytes[at + 1] = std::uint8_t(value >> 8);
}
void putDword(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    putWord(bytes, at, value & 0xFFFF);
    putWord(bytes, at + 2, value >> 16);
}
// The spacing fields are 16.16 fixed point with whole pixels in the upper half: 3 is stored as
// 0x00030000 and -1 as 0xFFFF0000.
void putFixed(Bytes& bytes, std::size_t at, int pixels) { putDword(bytes, at, std::uint32_t(pixels) << 16); }

// The glyph's rows as '#' and '.', from its bits.
std::vector<std::string> rowsOf(const Glyph& glyph)
{
    std::vector<std::string> rows;
    for (int row = 0; row < glyph.height; ++row) {
        std::string line;
        for (int column = 0; column < glyph.width; ++column)
            line += glyph.inkAt(column, row) ? '#' : '.';
        rows.push_back(line);
    }
    return rows;
}

// A font of cell height 4 with two characters, 'A' and 'B': 'A' a 3-pixel bar one pixel left
// of the pen with an advance of 1, 'B' (the default character) a 10-pixel-wide frame, so that
// its bitmap takes two columns of bytes.
Bytes twoGlyphFont()
{
    // Lays out header, glyph table, bitmaps and face name in that order, then fills in the header
    // fields by offset. Fields not set here stay zero from the vector's construction.
    constexpr int cell = 4;
    // Two characters need three entries, because the table ends with an extra one that belongs to
    // no character.
    constexpr std::size_t entries = 3, table = fnt::headerSize, bits = table + entries * fnt::abcEntrySize;
    const std::uint8_t a[] = {0x00, 0xE0, 0xE0, 0x00};
    // Bitmaps are stored by byte columns: the four rows of the first 8 pixels, then the four rows
    // of the rest. Row 0 is 0xFF with 0xC0, ten pixels of ink; row 1 is 0x80 with 0x40, which sets
    // just pixels 0 and 9.
    const std::uint8_t b[] = {0xFF, 0x80, 0x80, 0xFF, 0xC0, 0x40, 0x40, 0xC0};
    Bytes font(bits + sizeof a + sizeof b);
    std::memcpy(&font[bits], a, sizeof a);
    std::memcpy(&font[bits + sizeof a], b, sizeof b);
    const char face[] = "Tiny";
    // Taken before the name is appended, so it is the name's offset. The array's size includes the
    // closing zero that the reader needs.
    std::size_t faceAt = font.size();
    font.insert(font.end(), face, face + sizeof face);
    putWord(font, fnt::version, fnt::version3);
    // Has to come after the last insertion, or the declared size would cut off the name.
    putDword(font, fnt::fileSize, std::uint32_t(font.size()));
    putWord(font, fnt::pixHeight, cell);
    putWord(font, fnt::ascent, 3);
    putWord(font, fnt::weight, 400);
    font[fnt::pitchAndFamily] = 0x20 | fnt::variablePitchBit;
    font[fnt::firstChar] = 'A';
    font[fnt::lastChar] = 'B';
    // Counted from the first character, so 1 means 'B'.
    font[fnt::defaultChar] = 1;
    putDword(font, fnt::face, std::uint32_t(faceAt));
    putDword(font, fnt::flags, fnt::flagAbcProportional | fnt::flagOneColour);
    struct Entry {
        int a, b, c;
        std::size_t offset;
    };
    // A, B and C add up to the advance: -1 + 3 - 1 = 1 for 'A' and 0 + 10 + 1 = 11 for 'B'.
    const Entry glyphs[entries] = {{-1, 3, -1, bits}, {0, 10, 1, bits + sizeof a}, {0, 0, 2, font.size()}};
    for (std::size_t i = 0; i < entries; ++i) {
        std::size_t at = table + i * fnt::abcEntrySize;
        // The width in the entry and the B spacing must agree, so both come from the same number.
        putWord(font, at + fnt::entryWidth, std::uint32_t(glyphs[i].b));
        putDword(font, at + fnt::entryOffset, std::uint32_t(glyphs[i].offset));
        putFixed(font, at + fnt::entryA, glyphs[i].a);
        putFixed(font, at + fnt::entryB, glyphs[i].b);
        putFixed(font, at + fnt::entryC, glyphs[i].c);
    }
    return font;
}

// Read from a block of exactly its size, so that a read past it is a fault the sanitizers see.
std::unique_ptr<GlyphSet> readExactly(const Bytes& bytes)
{
    // The block is freed on return while the tests go on using the glyphs, so the set has to keep
    // its own copy of what it needs.
    auto block = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), block.get());
    return GlyphSet::read(block.get(), bytes.size());
}

TEST(FontResource, AbcSpacingPlacesInkLeftOfThePenAndPastTheAdvance)
{
    std::unique_ptr<GlyphSet> font = readExactly(twoGlyphFont());
    ASSERT_TRUE(font);
    EXPECT_EQ(font->faceName(), "Tiny");
    EXPECT_EQ(font->metrics().height, 4);
    // Cell height 4 less ascent 3.
    EXPECT_EQ(font->metrics().descent, 1);
    EXPECT_FALSE(font->fixedPitch());
    const Glyph& a = font->glyph('A');
    EXPECT_EQ(a.left, -1);
    EXPECT_EQ(a.advance, 1);
    EXPECT_EQ(rowsOf(a), (std::vector<std::string>{"...", "###", "###", "..."}));
    const Glyph& b = font->glyph('B');
    EXPECT_EQ(b.advance, 11);
    EXPECT_EQ(rowsOf(b), (std::vector<std::string>{"##########", "#........#", "#........#", "##########"}));
    // Compares addresses, so the fallback must hand out the very same glyph and not an equal copy.
    EXPECT_EQ(&font->glyph('z'), &b) << "bytes outside the font draw its default character";

    TextMask mask;
    // The pens stand at 0 and 1. With ink starting one pixel to the left and 3 wide, the glyphs
    // cover -1 to 2 and 0 to 3, together 4 columns from -1.
    renderText(*font, "AA", mask);
    EXPECT_EQ(mask.left, -1);
    EXPECT_EQ(mask.width, 4) << "from one left of the first pen to the second glyph's right edge";
    TextMask reused;
    // The longer string goes first so that the mask holds old ink and a wider stride, both of
    // which must be gone after the second call.
    renderText(*font, "BBB", reused);
    renderText(*font, "AA", reused);
    EXPECT_EQ(std::tuple(reused.left, reused.width, reused.height, reused.stride, reused.bits),
              std::tuple(mask.left, mask.width, mask.height, mask.stride, mask.bits))
        << "a mask that held a longer string draws the shorter one as a fresh mask";
    // 1 + 1 + 11: the sum of the advances, not the extent of the ink.
    EXPECT_EQ(textWidth(*font, "AAB"), 13);
}

TEST(FontResource, EveryBakedFontReads)
{
    std::size_t resources = 0;
    const ResourceModule& module = layerFontResources();
    // A resource type is either a name or a number, so the id counts just when there is no name.
    // Counting the entries here, apart from the reader, makes a font that fails to read show up as
    // a difference.
    for (std::size_t i = 0; i < module.count; ++i)
        resources += !module.entries[i].type.name && module.entries[i].type.id == 8;
    EXPECT_EQ(bakedFonts().size(), resources);
    EXPECT_EQ(resources, 5u);
    for (const auto& font : bakedFonts()) {
        EXPECT_EQ(font->firstChar(), 0x20);
        EXPECT_EQ(font->lastChar(), 0xFF);
        // 0x01 lies below the first character and falls back to the default, which must be the
        // glyph stored for 0x81.
        EXPECT_EQ(&font->glyph(0x01), &font->glyph(0x81)) << "control bytes draw the missing-glyph shape";
    }
}

// A mutation of a baked font, and whether the reader must still take it.
struct Mutation {
    const char* name;
    std::function<void(Bytes&)> change;
    // False by default, so a new mutation is expected to be refused unless it says otherwise.
    bool readable = false;
};

// Offset of a character's entry in the glyph table, for example 0x41 - 0x20 = 33 entries past the
// header for 'A' in a baked font. It reads the first character from the data, so call it before
// changing that field, and not for a byte below it.
std::size_t entryOf(const Bytes& font, unsigned char byte)
{
    return fnt::headerSize + (byte - font[fnt::firstChar]) * fnt::abcEntrySize;
}

// The first two entries must still read: the untouched font, as a control, and one with bytes
// after its declared size. Limits are hit exactly where possible: characters 0x20 to 0xFF number
// 0xE0, so 0xE0 is the first default index out of range. Offsets such as 0xFFFFFFF0 are there
// because adding a length to them in 32 bits wraps to a small number that would pass a careless
// bounds check.
const Mutation mutations[] = {
    {"unchanged", [](Bytes&) {}, true},
    {"bytes_after_the_declared_size", [](Bytes& f) { f.resize(f.size() + 7, 0xEE); }, true},
    {"empty", [](Bytes& f) { f.clear(); }},
    {"cut_inside_the_header", [](Bytes& f) { f.resize(100); }},
    {"cut_after_the_header", [](Bytes& f) { f.resize(fnt::headerSize); }},
    {"cut_inside_the_table", [](Bytes& f) { f.resize(fnt::headerSize + 50 * fnt::abcEntrySize); }},
    {"cut_inside_the_bitmaps", [](Bytes& f) { f.resize(dwordAt(f, fnt::bitsOffset) + 100); }},
    {"cut_inside_the_face_name", [](Bytes& f) { f.pop_back(); }},
    {"declared_size_past_the_data", [](Bytes& f) { putDword(f, fnt::fileSize, std::uint32_t(f.size() + 1)); }},
    {"declared_size_inside_the_header", [](Bytes& f) { putDword(f, fnt::fileSize, 100); }},
    {"declared_size_cuts_the_face_name", [](Bytes& f) { putDword(f, fnt::fileSize, std::uint32_t(f.size() - 1)); }},
    {"version_2", [](Bytes& f) { putWord(f, fnt::version, 0x0200); }},
    {"vector_font", [](Bytes& f) { putWord(f, fnt::type, 1); }},
    {"sixteen_colours", [](Bytes& f) { putDword(f, fnt::flags, dwordAt(f, fnt::flags) | 0x20); }},
    {"no_spacing_kind", [](Bytes& f) { putDword(f, fnt::flags, fnt::flagOneColour); }},
    {"cell_height_zero", [](Bytes& f) { putWord(f, fnt::pixHeight, 0); }},
    {"cell_height_past_the_largest", [](Bytes& f) { putWord(f, fnt::pixHeight, 257); }},
    {"cell_height_past_the_bitmaps", [](Bytes& f) { putWord(f, fnt::pixHeight, 200); }},
    {"ascent_past_the_cell", [](Bytes& f) { putWord(f, fnt::ascent, 16); }},
    {"first_after_last",
     [](Bytes& f) {
         f[fnt::firstChar] = 0xFF;
         f[fnt::lastChar] = 0x20;
     }},
    {"default_past_the_range", [](Bytes& f) { f[fnt::defaultChar] = 0xE0; }},
    {"break_past_the_range", [](Bytes& f) { f[fnt::breakChar] = 0xFF; }},
    {"face_past_the_end", [](Bytes& f) { putDword(f, fnt::face, std::uint32_t(f.size())); }},
    {"face_far_past_the_end", [](Bytes& f) { putDword(f, fnt::face, 0xFFFFFFF0); }},
    {"face_inside_the_header", [](Bytes& f) { putDword(f, fnt::face, fnt::copyright); }},
    {"face_empty", [](Bytes& f) { f[dwordAt(f, fnt::face)] = 0; }},
    {"face_longer_than_a_face_name",
     [](Bytes& f) {
         // The offset is taken before the data grows, so it points at the first x. The declared
         // size is updated last to take in the new name and its zero, which leaves the name's
         // length as the reason to refuse.
         putDword(f, fnt::face, std::uint32_t(f.size()));
         f.resize(f.size() + 40, 'x');
         f.push_back(0);
         putDword(f, fnt::fileSize, std::uint32_t(f.size()));
     }},
    {"glyph_past_the_end", [](Bytes& f) { putDword(f, entryOf(f, 'A') + fnt::entryOffset, std::uint32_t(f.size())); }},
    {"glyph_offset_wrapping", [](Bytes& f) { putDword(f, entryOf(f, 'A') + fnt::entryOffset, 0xFFFFFFFF); }},
    {"glyph_wider_than_any",
     [](Bytes& f) {
         putWord(f, entryOf(f, 'W') + fnt::entryWidth, 0xFFFF);
         putFixed(f, entryOf(f, 'W') + fnt::entryB, 0xFFFF);
     }},
    {"bitmap_width_not_b", [](Bytes& f) { putFixed(f, entryOf(f, 'M') + fnt::entryB, 1); }},
    {"negative_advance", [](Bytes& f) { putFixed(f, entryOf(f, 'M') + fnt::entryC, -100); }},
    {"far_left_of_the_pen", [](Bytes& f) { putFixed(f, entryOf(f, 'M') + fnt::entryA, -2000); }},
};

class MutatedFonts : public ::testing::TestWithParam<Mutation> { };

// The test name carries the mutation's name, and the reader gets a block of the mutated length, so
// a stray read beyond a cut can be caught.
TEST_P(MutatedFonts, AreReadOnlyWhenWhole)
{
    const ResourceEntry* first = nullptr;
    const ResourceModule& module = layerFontResources();
    for (std::size_t i = 0; i < module.count && !first; ++i)
        if (!module.entries[i].type.name && module.entries[i].type.id == 8)
            first = &module.entries[i];
    // Stops here if the module holds no font, before the pointer is used.
    ASSERT_TRUE(first);
    // Works on a copy, so the module's own bytes stay intact for the other mutations.
    Bytes font(first->data, first->data + first->size);
    GetParam().change(font);
    std::unique_ptr<GlyphSet> read = readExactly(font);
    EXPECT_EQ(read != nullptr, GetParam().readable);
    if (read) {
        // A font that was accepted must also be usable, not just non-null.
        EXPECT_GT(textWidth(*read, "Kardax"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MutatedFonts, ::testing::ValuesIn(mutations),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace platform::gdi
