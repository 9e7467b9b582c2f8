// Raster operations of BitBlt and PatBlt on known pixels, and every code against a per-bit
// reference on random pixels, onto colour and onto monochrome.
#include "gdi_test_support.h"

#include <random>

using namespace gditest;

namespace {

struct RopCase {
    // Becomes the last part of the generated test name, so it must be unique in the list and hold
    // only letters, digits and underscores.
    const char* name;
    DWORD rop;
    COLORREF expected; // from the brush, source and destination colours below
};

// The expected values below are worked out from these three colours, so changing one means
// reworking them. In red, the brush, source and destination bytes 0xF0, 0xCC and 0xAA run through
// all eight combinations of three bits, so the red byte of each result is the code's own truth
// table: 0xCC & 0xAA gives 0x88 for SRCAND, and 0xF0 ^ 0xAA gives 0x5A for PATINVERT.
constexpr COLORREF destColour = RGB(0xAA, 0x0F, 0x00);
constexpr COLORREF sourceColour = RGB(0xCC, 0x33, 0xFF);
constexpr COLORREF brushColour = RGB(0xF0, 0x55, 0x0F);

class RasterOperation : public GdiTest, public ::testing::WithParamInterface<RopCase> { };

TEST_P(RasterOperation, CombinesKnownPixels)
{
    // The canvas is larger than the single pixel copied to (1, 0), which leaves neighbours on the
    // left, on the right and below to show a write outside the rectangle.
    MemoryCanvas dest(colourBitmap(3, 2));
    MemoryCanvas source(colourBitmap(3, 2));
    dest.fill(destColour);
    source.fill(sourceColour);
    HBRUSH brush = CreateSolidBrush(brushColour);
    // The brush has to be in the destination context before the blit, because that is where the
    // pattern operand comes from.
    HBRUSH previous = SelectObject(dest.dc, brush);

    ASSERT_TRUE(BitBlt(dest.dc, 1, 0, 1, 1, source.dc, 0, 0, GetParam().rop));

    EXPECT_EQ(dest.at(1, 0), GetParam().expected);
    EXPECT_EQ(dest.at(0, 0), destColour) << "outside the copied rectangle";
    EXPECT_EQ(dest.at(2, 0), destColour);
    EXPECT_EQ(dest.at(1, 1), destColour);
    // The old brush goes back first, since a brush must not be deleted while a context still has
    // it selected.
    SelectObject(dest.dc, previous);
    DeleteObject(brush);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, RasterOperation,
    ::testing::Values(
        RopCase{"SRCCOPY", SRCCOPY, sourceColour}, RopCase{"SRCAND", SRCAND, RGB(0x88, 0x03, 0x00)},
        RopCase{"SRCPAINT", SRCPAINT, RGB(0xEE, 0x3F, 0xFF)}, RopCase{"SRCINVERT", SRCINVERT, RGB(0x66, 0x3C, 0xFF)},
        RopCase{"SRCERASE", SRCERASE, RGB(0x44, 0x30, 0xFF)}, RopCase{"NOTSRCCOPY", NOTSRCCOPY, RGB(0x33, 0xCC, 0x00)},
        RopCase{"NOTSRCERASE", NOTSRCERASE, RGB(0x11, 0xC0, 0x00)},
        RopCase{"MERGECOPY", MERGECOPY, RGB(0xC0, 0x11, 0x0F)},
        RopCase{"MERGEPAINT", MERGEPAINT, RGB(0xBB, 0xCF, 0x00)}, RopCase{"PATCOPY", PATCOPY, brushColour},
        RopCase{"PATINVERT", PATINVERT, RGB(0x5A, 0x5A, 0x0F)}, RopCase{"PATPAINT", PATPAINT, RGB(0xFB, 0xDF, 0x0F)},
        RopCase{"DSTINVERT", DSTINVERT, RGB(0x55, 0xF0, 0xFF)}, RopCase{"BLACKNESS", BLACKNESS, RGB(0, 0, 0)},
        RopCase{"WHITENESS", WHITENESS, RGB(0xFF, 0xFF, 0xFF)}),
    [](const auto& info) { return std::string(info.param.name); });

// The result bit of a code, looked up one bit at a time.
std::uint32_t referenceRop(std::uint8_t code, std::uint32_t p, std::uint32_t s, std::uint32_t d)
{
    std::uint32_t result = 0;
    // Stops at 24 bits, so the top byte of the result stays zero, just as in the masked random
    // pixels it is compared with.
    for (int bit = 0; bit < 24; ++bit) {
        // The brush bit weighs 4, the source bit 2 and the destination bit 1. With code 0x88,
        // whose bits 3 and 7 are set, the result is 1 just where source and destination are both
        // 1, whatever the brush bit is.
        int index = (((p >> bit) & 1) << 2) | (((s >> bit) & 1) << 1) | ((d >> bit) & 1);
        result |= static_cast<std::uint32_t>((code >> index) & 1) << bit;
    }
    return result;
}

using EveryCode = GdiTest;

TEST_F(EveryCode, ColourResultsMatchTheTruthTable)
{
    // A fixed seed makes a failing code and pixel come up again on the next run.
    std::mt19937 random(1234);
    MemoryCanvas dest(colourBitmap(8, 1));
    MemoryCanvas source(colourBitmap(8, 1));
    for (int code = 0; code < 256; ++code) {
        std::uint32_t brushPixel = random() & 0xFFFFFF;
        // The reference works on raw pixel words while CreateSolidBrush takes a COLORREF, so the
        // brush value is converted here and kept in its raw form for the comparison.
        HBRUSH brush = CreateSolidBrush(platform::gdi::colourOfPixel(brushPixel));
        HBRUSH previous = SelectObject(dest.dc, brush);
        std::vector<std::uint32_t> before(8), sourcePixels(8);
        for (int x = 0; x < 8; ++x) {
            // The old destination is kept in a copy because it is an operand, and the blit
            // overwrites it.
            surfaceOf(dest.bitmap).colour[x] = before[x] = random() & 0xFFFFFF;
            surfaceOf(source.bitmap).colour[x] = sourcePixels[x] = random() & 0xFFFFFF;
        }
        // The truth table sits in bits 16 to 23 and the low word is left zero, so the blit must
        // work from the high word alone: code 0xCC arrives as 0x00CC0000, while SRCCOPY is
        // 0x00CC0020.
        ASSERT_TRUE(BitBlt(dest.dc, 0, 0, 8, 1, source.dc, 0, 0, static_cast<DWORD>(code) << 16));
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(surfaceOf(dest.bitmap).colour[x],
                      referenceRop(static_cast<std::uint8_t>(code), brushPixel, sourcePixels[x], before[x]))
                << "code " << code << " pixel " << x;
        SelectObject(dest.dc, previous);
        DeleteObject(brush);
    }
}

TEST_F(EveryCode, MonochromeResultsMatchTheTruthTable)
{
    std::mt19937 random(99);
    // A width of 13 is not a multiple of eight, so the rows end in the middle of a byte.
    MemoryCanvas dest(monoBitmap(13, 3));
    MemoryCanvas source(monoBitmap(13, 3));
    for (int code = 0; code < 256; ++code) {
        // Odd codes get the white brush and even codes the black one, so each code is looked up
        // with one value of its brush bit.
        bool white = code & 1;
        HBRUSH brush = CreateSolidBrush(white ? RGB(255, 255, 255) : RGB(0, 0, 0));
        HBRUSH previous = SelectObject(dest.dc, brush);
        for (auto& byte : surfaceOf(dest.bitmap).mono)
            byte = static_cast<std::uint8_t>(random());
        for (auto& byte : surfaceOf(source.bitmap).mono)
            byte = static_cast<std::uint8_t>(random());
        std::vector<std::string> destBefore = picture(dest.bitmap), sourceRows = picture(source.bitmap);
        // The source starts at column 1 and the destination at column 2, so bits must be shifted
        // into place, and nine pixels cannot fit in a single byte.
        ASSERT_TRUE(BitBlt(dest.dc, 2, 1, 9, 2, source.dc, 1, 0, static_cast<DWORD>(code) << 16));
        std::vector<std::string> after = picture(dest.bitmap);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 13; ++x) {
                // The rectangle covers columns 2 to 10 and rows 1 and 2. It has no test for the
                // lower edge because the bitmap ends there.
                bool inside = x >= 2 && x < 11 && y >= 1;
                bool d = destBefore[y][x] == '.';
                // The check of inside comes first to keep the indices valid: row 0 or column 0
                // would otherwise read at -1.
                bool s = inside && sourceRows[y - 1][x - 1] == '.';
                // Inside, '.' counts as bit 1 and a white brush as 1 in the table lookup. Outside,
                // the pixel must keep its old value, including those that share a byte with the
                // rectangle.
                bool expected = inside ? (code >> ((white << 2) | (s << 1) | int(d))) & 1 : d;
                ASSERT_EQ(after[y][x] == '.', expected) << "code " << code << " at " << x << "," << y;
            }
        SelectObject(dest.dc, previous);
        DeleteObject(brush);
    }
}

using PatternTransfer = GdiTest;

TEST_F(PatternTransfer, PatBltRefusesOperationsThatReadASource)
{
    MemoryCanvas dest(colourBitmap(2, 2));
    EXPECT_FALSE(PatBlt(dest.dc, 0, 0, 2, 2, SRCCOPY));
    // The same context and rectangle succeed with a code that needs no source, so the refusal
    // above is due to the code.
    EXPECT_TRUE(PatBlt(dest.dc, 0, 0, 2, 2, WHITENESS));
    EXPECT_EQ(dest.at(1, 1), RGB(255, 255, 255));
}

TEST_F(PatternTransfer, BitBltWithoutSourceNeedsNoSourceContext)
{
    MemoryCanvas dest(colourBitmap(2, 2));
    dest.fill(RGB(9, 9, 9));
    // Only column 0 is covered, so column 1 shows that the fill keeps to its width even with no
    // source context.
    EXPECT_TRUE(BitBlt(dest.dc, 0, 0, 1, 2, HDC(), 0, 0, BLACKNESS));
    EXPECT_EQ(dest.at(0, 1), RGB(0, 0, 0));
    EXPECT_EQ(dest.at(1, 1), RGB(9, 9, 9));
    EXPECT_FALSE(BitBlt(dest.dc, 0, 0, 1, 1, HDC(), 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(HDC(), 0, 0, 1, 1, dest.dc, 0, 0, SRCCOPY));
}

TEST_F(PatternTransfer, HollowBrushPaintsNothing)
{
    MemoryCanvas dest(colourBitmap(2, 2));
    dest.fill(RGB(1, 2, 3));
    HBRUSH previous = SelectObject(dest.dc, HBRUSH(GetStockObject(NULL_BRUSH)));
    // The call reports success although nothing is painted, so a hollow brush is not an error.
    EXPECT_TRUE(PatBlt(dest.dc, 0, 0, 2, 2, PATCOPY));
    EXPECT_EQ(dest.at(0, 0), RGB(1, 2, 3));
    SelectObject(dest.dc, previous);
}

} // namespace
