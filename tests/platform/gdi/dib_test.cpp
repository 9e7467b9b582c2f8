// Device-independent bitmaps of each depth and header kind, decoded from small byte images;
// the colour-count rule; malformed and truncated data refused without reading past the end.
#include "gdi_test_support.h"

#include "gdi/dib.h"

#include <initializer_list>

using namespace gditest;
using platform::gdi::readPackedDib;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Emits the low byte first, as the bitmap headers store their numbers. A size of 4 is the largest
// that makes sense, since the value has 32 bits. A negative int cast to unsigned keeps its two's
// complement pattern, so a height of -1 goes out as FF FF FF FF and reads back as -1.
void putLittle(Bytes& out, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Builds a BITMAPINFOHEADER byte by byte, so the layout does not depend on the compiler's packing:
// 4+4+4+2+2+4+12+4+4 = 40 bytes, the size written in its first field. The defaults describe a
// valid uncompressed image; compression and planes are parameters so that the malformed cases can
// spoil just one of them.
Bytes infoHeader(int width, int height, int bits, std::uint32_t coloursUsed = 0, std::uint32_t compression = 0,
                 int planes = 1)
{
    Bytes out;
    putLittle(out, 40, 4);
    putLittle(out, static_cast<std::uint32_t>(width), 4);
    putLittle(out, static_cast<std::uint32_t>(height), 4);
    putLittle(out, static_cast<std::uint32_t>(planes), 2);
    putLittle(out, static_cast<std::uint32_t>(bits), 2);
    putLittle(out, compression, 4);
    // Image size and the two resolutions stay zero; the loop is needed to put the used-colour
    // count at offset 32.
    for (int field = 0; field < 3; ++field)
        putLittle(out, 0, 4);
    putLittle(out, coloursUsed, 4);
    putLittle(out, 0, 4);
    return out;
}

// Builds the older 12-byte header, whose width and height are 16 bits wide. It has no field for a
// colour count, so a table after it must hold the full 2, 16 or 256 entries for its depth.
Bytes coreHeader(int width, int height, int bits)
{
    Bytes out;
    putLittle(out, 12, 4);
    putLittle(out, static_cast<std::uint32_t>(width), 2);
    putLittle(out, static_cast<std::uint32_t>(height), 2);
    putLittle(out, 1, 2);
    putLittle(out, static_cast<std::uint32_t>(bits), 2);
    return out;
}

// Concatenates with no padding of its own, so callers must give rows already filled out to a
// multiple of 4 bytes.
Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

constexpr COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
constexpr COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), grey = RGB(128, 128, 128);

// Table entries as stored: blue, green, red (, reserved).
Bytes quads(std::initializer_list<COLORREF> colours)
{
    Bytes out;
    for (COLORREF c : colours)
        out.insert(out.end(), {GetBValue(c), GetGValue(c), GetRValue(c), 0});
    return out;
}

// Core headers are followed by entries of three bytes with no reserved byte; using quads there
// would shift each entry after the first and the pixel rows too.
Bytes triples(std::initializer_list<COLORREF> colours)
{
    Bytes out;
    for (COLORREF c : colours)
        out.insert(out.end(), {GetBValue(c), GetGValue(c), GetRValue(c)});
    return out;
}

// One image with the colours it must give. The two halves run in opposite vertical order, so the
// last row in packed is the first row in expected.
struct DibCase {
    const char* name;
    Bytes packed;                                // header, colour table, rows bottom-up padded to 4 bytes
    std::vector<std::vector<COLORREF>> expected; // rows top-down
};

// In OneBitInfo the second stored row, 0x40, is the top one: its leading bits 0, 1, 0 pick red,
// blue, red. The first stored row, 0xA0, has 1, 0, 1 and gives blue, red, blue at the bottom.
// Images of two rows differ between the rows, so a decoder that forgets to flip them fails.
std::vector<DibCase> dibCases()
{
    // Sixteen entries, the full table for 4 bits, because the header using it leaves the used
    // count at zero. Entries 1 to 6 are distinct, so the nibbles 1, 2, 3 and 4, 5, 6 each show
    // which entry was looked up.
    Bytes sixteen = quads({black, red, green, blue, white, grey, RGB(1, 2, 3), black, black, black, black, black, black,
                           black, black, black});
    // Two cases probe the table's limits. EightBitInfoWithUsedColours has three colours but a
    // pixel of 7, which must come out black instead of reading past the table. The 24-bit image
    // with two used colours has its pixels at 40 + 2 * 4 = 48; a decoder that started at 40 would
    // take the first table entry, red, for the pixel and not find green.
    return {
        {"OneBitInfo",
         join({infoHeader(3, 2, 1), quads({red, blue}), {0xA0, 0, 0, 0}, {0x40, 0, 0, 0}}),
         {{red, blue, red}, {blue, red, blue}}},
        {"FourBitInfo",
         join({infoHeader(3, 2, 4), sixteen, {0x12, 0x30, 0, 0}, {0x45, 0x60, 0, 0}}),
         {{white, grey, RGB(1, 2, 3)}, {red, green, blue}}},
        {"EightBitInfoWithUsedColours",
         join({infoHeader(2, 2, 8, 3), quads({red, green, blue}), {2, 0, 0, 0}, {1, 7, 0, 0}}),
         {{green, black}, {blue, red}}},
        {"TwentyFourBitInfo",
         join({infoHeader(2, 2, 24), {0, 0, 255, 255, 0, 0, 0, 0}, {10, 20, 30, 255, 255, 255, 0, 0}}),
         {{RGB(30, 20, 10), white}, {red, blue}}},
        {"TwentyFourBitWithUsedColoursSkipsTheTable",
         join({infoHeader(1, 1, 24, 2), quads({red, green}), {0, 255, 0, 0}}),
         {{green}}},
        {"OneBitCore", join({coreHeader(2, 1, 1), triples({green, white}), {0x40, 0, 0, 0}}), {{green, white}}},
        {"FourBitCore",
         join({coreHeader(3, 1, 4),
               triples({black, red, green, blue, white, grey, black, black, black, black, black, black, black, black,
                        black, black}),
               {0x34, 0x50, 0, 0}}),
         {{blue, white, grey}}},
        {"EightBitCore",
         join({coreHeader(1, 2, 8),
               [] {
                   // Entry i is red of strength i, so a pixel value can be read straight off the
                   // result: 200 gives RGB(200, 0, 0). The table takes 256 * 3 = 768 bytes.
                   Bytes table;
                   for (int i = 0; i < 256; ++i)
                       table.insert(table.end(), {0, 0, static_cast<std::uint8_t>(i)});
                   return table;
               }(),
               {200, 0, 0, 0},
               {7, 0, 0, 0}}),
         {{RGB(7, 0, 0)}, {RGB(200, 0, 0)}}},
        {"TwentyFourBitCore", join({coreHeader(1, 1, 24), {0xFF, 0, 0, 0}}), {{blue}}},
    };
}

// GdiTest already brings the test base class, so the parameter comes from WithParamInterface;
// TestWithParam would add a second such base.
class DibDecoding : public GdiTest, public ::testing::WithParamInterface<DibCase> { };

// Checks the decoder directly, without bitmap handles, so a failure here points at the reading of
// the data and not at CreateDIBitmap.
TEST_P(DibDecoding, PackedImageDecodesToTheExpectedColours)
{
    const DibCase& c = GetParam();
    std::optional<platform::gdi::Dib> dib = readPackedDib(c.packed);
    ASSERT_TRUE(dib);
    Surface surface = platform::gdi::decodeDib(*dib);
    // Both sizes are asserted before the loops, which index expected by the surface's own height
    // and width and would run outside it if they differed.
    ASSERT_EQ(surface.height, static_cast<int>(c.expected.size()));
    ASSERT_EQ(surface.width, static_cast<int>(c.expected[0].size()));
    // The surface keeps its pixels row after row from the top, width entries to a row, so the
    // 4-byte padding of the stored rows must be gone by now.
    for (int y = 0; y < surface.height; ++y)
        for (int x = 0; x < surface.width; ++x)
            EXPECT_EQ(platform::gdi::colourOfPixel(surface.colour[y * surface.width + x]), c.expected[y][x])
                << x << "," << y;
}

// Sends the same cases through the public call, which takes header and pixels as separate
// pointers; the test has to find the pixels itself.
TEST_P(DibDecoding, CreateDIBitmapGivesAScreenBitmapOfTheSameColours)
{
    const DibCase& c = GetParam();
    std::optional<platform::gdi::Dib> dib = readPackedDib(c.packed);
    ASSERT_TRUE(dib);
    // Rows follow the header and the colour table directly: for OneBitInfo at 40 + 2 * 4 = 48, for
    // EightBitCore at 12 + 256 * 3 = 780.
    std::size_t pixelsAt = dib->layout.headerSize + dib->layout.tableBytes();
    // The list of visible rectangles is empty because nothing is drawn here; the context just
    // tells CreateDIBitmap which kind of bitmap to make.
    HDC screen = platform::gdi::createWindowDC(0, 0, {});
    // The cast is used for core headers too. Both kinds begin with their own size in 4 bytes, and
    // the callee has to look at that before it trusts the fields behind it.
    auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(c.packed.data());
    HBITMAP bitmap = CreateDIBitmap(screen, header, CBM_INIT, c.packed.data() + pixelsAt,
                                    reinterpret_cast<const BITMAPINFO*>(c.packed.data()), DIB_RGB_COLORS);
    ASSERT_TRUE(bitmap);
    for (std::size_t y = 0; y < c.expected.size(); ++y)
        for (std::size_t x = 0; x < c.expected[y].size(); ++x)
            EXPECT_EQ(pixelAt(bitmap, static_cast<int>(x), static_cast<int>(y)), c.expected[y][x]);
    DeleteObject(bitmap);
    platform::gdi::releaseWindowDC(screen);
}

// The case name becomes part of the test name, so it must be unique in the list and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Depths, DibDecoding, ::testing::ValuesIn(dibCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A used value of 0 means that the header gives no count.
struct ColourCountCase {
    int bits;
    std::uint32_t used;
    std::size_t expected;
};

class ColourCount : public ::testing::TestWithParam<ColourCountCase> { };

// Passes 40 bytes of header with no table or rows behind them, so the count must be worked out
// from the header alone.
TEST_P(ColourCount, UsedColoursWhenGivenElseByDepth)
{
    auto layout = platform::gdi::readDibHeader(infoHeader(4, 4, GetParam().bits, GetParam().used));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->colourCount, GetParam().expected);
}

// Without a count, depths up to 8 give two to the power of the depth, 4 bits giving 16, and 24
// bits gives no table. A count that is given wins, even at 24 bits, where the 5 entries must still
// be stepped over to reach the pixels.
INSTANTIATE_TEST_SUITE_P(Rule, ColourCount,
                         ::testing::Values(ColourCountCase{1, 0, 2}, ColourCountCase{4, 0, 16},
                                           ColourCountCase{8, 0, 256}, ColourCountCase{24, 0, 0},
                                           ColourCountCase{4, 2, 2}, ColourCountCase{8, 100, 100},
                                           ColourCountCase{24, 5, 5}),
                         [](const auto& info) {
                             // Depth and count together make the name, as in Bits4_Used2, so a
                             // pair may appear just once in the list.
                             return "Bits" + std::to_string(info.param.bits) + "_Used" +
                                    std::to_string(info.param.used);
                         });

// Data that the reader must turn down; the name says which rule it breaks.
struct MalformedCase {
    const char* name;
    Bytes packed;
};

// The cases depart from a valid image of 40 + 8 + 4 = 52 bytes, mostly in a single respect, so
// that a refusal can be traced to the rule being tested. When adding one, keep the rest of its
// data valid.
std::vector<MalformedCase> malformedCases()
{
    Bytes good = join({infoHeader(2, 1, 8, 2), quads({red, green}), {0, 1, 0, 0}});
    Bytes oddHeader = good;
    // The low byte of the header's size field; 30 is neither 12 nor 40.
    oddHeader[0] = 30;
    // The sizes are chosen with care. HugeImage would need rows of 3752 bytes, 30000 times over,
    // and has none, so it must fail on the length before anything that large is allocated. The
    // 17-colour case does carry its 17 * 4 table bytes, so the count itself is what must be
    // refused. TruncatedRows lacks a single padding byte, and TruncatedCoreTable has 3 of the 6
    // bytes that two colours take.
    return {
        {"Empty", {}},
        {"ShortOfTheSizeField", {40, 0}},
        {"ShortOfTheHeader", Bytes(good.begin(), good.begin() + 39)},
        {"UnknownHeaderSize", oddHeader},
        {"TwoPlanes", join({infoHeader(2, 1, 8, 2, 0, 2), quads({red, green}), {0, 1, 0, 0}})},
        {"SixteenBits", join({infoHeader(2, 1, 16), {0, 0, 0, 0}})},
        {"Compressed", join({infoHeader(2, 1, 8, 2, 1), quads({red, green}), {0, 1, 0, 0}})},
        {"ZeroWidth", join({infoHeader(0, 1, 8, 2), quads({red, green})})},
        {"TopDownHeight", join({infoHeader(2, -1, 8, 2), quads({red, green}), {0, 1, 0, 0}})},
        {"HugeImage", join({infoHeader(30000, 30000, 1), quads({red, green})})},
        {"MoreUsedColoursThanTheDepthHas", join({infoHeader(2, 1, 4, 17), Bytes(17 * 4), {0, 0, 0, 0}})},
        {"TruncatedColourTable", join({infoHeader(2, 1, 8, 2), {0, 0, 255, 0, 0}})},
        {"TruncatedRows", Bytes(good.begin(), good.end() - 1)},
        {"TruncatedCoreTable", join({coreHeader(2, 1, 1), {0, 0, 0}})},
    };
}

class MalformedDib : public ::testing::TestWithParam<MalformedCase> { };

TEST_P(MalformedDib, IsRefused)
{
    // A copy of exactly the bytes given, so that the sanitizer sees any read beyond them.
    auto bytes = std::make_unique<std::uint8_t[]>(GetParam().packed.size() + 1);
    std::copy(GetParam().packed.begin(), GetParam().packed.end(), bytes.get());
    EXPECT_FALSE(readPackedDib({bytes.get(), GetParam().packed.size()}));
}

INSTANTIATE_TEST_SUITE_P(Headers, MalformedDib, ::testing::ValuesIn(malformedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

using DibConversion = GdiTest;

// Owns the bytes of one packed image and hands out pointers into them. The pointers last as long
// as the object and its vector are left alone, so keep it in a named variable while they are in
// use.
struct Created {
    Bytes packed;
    const BITMAPINFOHEADER* header() const { return reinterpret_cast<const BITMAPINFOHEADER*>(packed.data()); }
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(packed.data()); }
    // The 40 is the info header's size, so this does not fit images with a core header. The caller
    // gives the table in bytes, not entries: four colours are bits(16), an image without a table
    // is bits(0).
    const std::uint8_t* bits(std::size_t tableBytes) const { return packed.data() + 40 + tableBytes; }
};

// A new memory context holds a monochrome bitmap, so the bitmap made for it has one bit a pixel
// and each colour must fall to black or white.
TEST_F(DibConversion, OntoAFreshMemoryContextColoursNearerWhiteBecomeOne)
{
    // The nibbles 0, 1, 2, 3 show the four table colours in order. Yellow differs from white in
    // one channel and from black in two, so it turns white; red is the other way round and turns
    // black.
    Created dib{join({infoHeader(4, 1, 4, 4),
                      quads({RGB(200, 200, 200), RGB(90, 90, 90), RGB(255, 255, 0), red}),
                      {0x01, 0x23, 0, 0}})};
    HDC memory = CreateCompatibleDC(HDC());
    HBITMAP bitmap = CreateDIBitmap(memory, dib.header(), CBM_INIT, dib.bits(16), dib.info(), DIB_RGB_COLORS);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(picture(bitmap), std::vector<std::string>{".#.#"});
    DeleteObject(bitmap);
    DeleteDC(memory);
}

TEST_F(DibConversion, WithoutInitialisationTheBitmapHasTheHeadersSize)
{
    // Five one-byte pixels are padded to 8, and three such rows make the 24 bytes.
    Created dib{join({infoHeader(5, 3, 8, 1), quads({red}), Bytes(24)})};
    HDC screen = platform::gdi::createWindowDC(0, 0, {});
    // Without CBM_INIT the pixels and the colour information may be null, since the header alone
    // gives the size.
    HBITMAP bitmap = CreateDIBitmap(screen, dib.header(), 0, nullptr, nullptr, DIB_RGB_COLORS);
    BITMAP record{};
    ASSERT_TRUE(GetObject(bitmap, sizeof record, &record));
    EXPECT_EQ(record.bmWidth, 5);
    EXPECT_EQ(record.bmHeight, 3);
    // Four calls that must give no bitmap: initialisation asked for without pixels, a table said
    // to hold palette indexes, a null context and a null header. The other arguments are valid in
    // each, so just the one at fault can cause the refusal.
    EXPECT_FALSE(CreateDIBitmap(screen, dib.header(), CBM_INIT, nullptr, dib.info(), DIB_RGB_COLORS));
    EXPECT_FALSE(CreateDIBitmap(screen, dib.header(), CBM_INIT, dib.bits(4), dib.info(), DIB_PAL_COLORS));
    EXPECT_FALSE(CreateDIBitmap(HDC(), dib.header(), CBM_INIT, dib.bits(4), dib.info(), DIB_RGB_COLORS));
    EXPECT_FALSE(CreateDIBitmap(screen, nullptr, 0, nullptr, nullptr, DIB_RGB_COLORS));
    DeleteObject(bitmap);
    platform::gdi::releaseWindowDC(screen);
}

} // namespace

namespace {

// An image of more than 256 colours: a 24-bit row of 257, greens then one blue.
Created manyColours()
{
    Bytes row;
    // Up to x = 255 blue is 0 and green is x, which makes 256 colours with black among them. At x
    // = 256 green wraps to 0 and blue becomes 1, the 257th colour and one too many for single-byte
    // indexes.
    for (int x = 0; x < 257; ++x)
        row.insert(row.end(),
                   {static_cast<std::uint8_t>(x / 256), static_cast<std::uint8_t>(x), 0}); // blue, green, red
    // 257 * 3 = 771 bytes round up to 772.
    row.resize((257 * 3 + 3) / 4 * 4);                                                     // rows padded to 4 bytes
    return Created{join({infoHeader(257, 1, 24), row})};
}

} // namespace

// A loaded image of few colours is held at one byte a pixel: as a source it gives its own
// colours, onto colour and monochrome alike; drawn on, it is brought to full colour with every
// pixel kept. One of more than 256 colours is held at full colour from the start.
TEST_F(DibConversion, AnImageOfFewColoursIsHeldSmallAndDrawsAsItsColours)
{
    const COLORREF light = RGB(200, 200, 200), dark = RGB(90, 90, 90), yellow = RGB(255, 255, 0);
    Created dib{join({infoHeader(4, 1, 4, 4), quads({light, dark, yellow, red}), {0x01, 0x23, 0, 0}})};
    HDC screen = platform::gdi::createWindowDC(0, 0, {});
    HBITMAP image = CreateDIBitmap(screen, dib.header(), CBM_INIT, dib.bits(16), dib.info(), DIB_RGB_COLORS);
    ASSERT_TRUE(image);
    EXPECT_EQ(surfaceOf(image).format, platform::PixelFormat::Indexed8);
    HDC source = CreateCompatibleDC(screen);
    // The bitmap selected before is kept so that it can be put back; a bitmap still selected into
    // a context cannot be deleted.
    HBITMAP original = SelectObject(source, image);

    MemoryCanvas colour(colourBitmap(4, 1));
    // Inverting onto white shows that colours are combined and not table indexes: 255 xor 200 is
    // 55 in each channel, and yellow leaves just blue.
    colour.fill(white);
    ASSERT_TRUE(BitBlt(colour.dc, 0, 0, 4, 1, source, 0, 0, SRCINVERT));
    EXPECT_EQ(colour.at(0, 0), RGB(55, 55, 55));
    EXPECT_EQ(colour.at(2, 0), blue);
    ASSERT_TRUE(BitBlt(colour.dc, 0, 0, 4, 1, source, 0, 0, SRCCOPY));
    const COLORREF table[] = {light, dark, yellow, red};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(colour.at(x, 0), table[x]) << x;
    // Onto monochrome, the source context's background colour becomes the 1 bits.
    MemoryCanvas mono(monoBitmap(4, 1));
    // Yellow is pixel 2, so that one becomes a 1 bit, drawn as a dot, and the other three become
    // 0.
    SetBkColor(source, yellow);
    ASSERT_TRUE(BitBlt(mono.dc, 0, 0, 4, 1, source, 0, 0, SRCCOPY));
    EXPECT_EQ(picture(mono.bitmap), std::vector<std::string>{"##.#"});

    // Blue is not among the image's four colours. Filling a single pixel must change the format of
    // the whole bitmap behind the same handle, and pixels 1 and 3 show that the untouched ones
    // were converted through the table.
    RECT first{0, 0, 1, 1};
    HBRUSH brush = CreateSolidBrush(blue);
    FillRect(source, &first, brush);
    DeleteObject(brush);
    EXPECT_EQ(surfaceOf(image).format, platform::PixelFormat::Colour32);
    EXPECT_EQ(pixelAt(image, 0, 0), blue);
    EXPECT_EQ(pixelAt(image, 1, 0), dark);
    EXPECT_EQ(pixelAt(image, 3, 0), red);
    // Order matters: the image leaves the context first, then the context goes, then the image.
    SelectObject(source, original);
    DeleteDC(source);
    DeleteObject(image);

    Created many = manyColours();
    HBITMAP full = CreateDIBitmap(screen, many.header(), CBM_INIT, many.bits(0), many.info(), DIB_RGB_COLORS);
    ASSERT_TRUE(full);
    EXPECT_EQ(surfaceOf(full).format, platform::PixelFormat::Colour32);
    // The last of the greens and the single blue pixel, on either side of the point where an 8-bit
    // index would wrap.
    EXPECT_EQ(pixelAt(full, 255, 0), RGB(0, 255, 0));
    EXPECT_EQ(pixelAt(full, 256, 0), RGB(0, 0, 1));
    DeleteObject(full);
    platform::gdi::releaseWindowDC(screen);
}
