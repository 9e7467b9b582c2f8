// Copies between monochrome and colour: a monochrome source takes the destination's text
// colour for 0 bits and its background colour for 1 bits; a colour source onto monochrome
// gives 1 where the pixel is the source context's background colour.
#include "gdi_test_support.h"

#include <random>

using namespace gditest;

namespace {

using Conversion = GdiTest;

// 0 bits black, 1 bits white: "#." patterns, rows top-down.
HBITMAP monoFrom(const std::vector<std::string>& rows)
{
    // The width comes from the first row, so there must be at least one row and none may be
    // shorter than the first.
    HBITMAP bitmap = monoBitmap(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    Surface& surface = surfaceOf(bitmap);
    for (int y = 0; y < surface.height; ++y)
        for (int x = 0; x < surface.width; ++x)
            platform::gdi::setBitAt(platform::gdi::monoRow(surface, y), x, rows[y][x] == '.');
    return bitmap;
}

TEST_F(Conversion, MonochromeOntoColourTakesTextColourForZeroAndBackgroundForOne)
{
    // Eleven pixels need more than one byte per row, so the conversion has to carry on across a
    // byte boundary.
    MemoryCanvas dest(colourBitmap(11, 2));
    MemoryCanvas source(monoFrom({"#.##..#.#.#", ".#..##.#.#."}));
    SetTextColor(dest.dc, RGB(255, 0, 0));
    SetBkColor(dest.dc, RGB(0, 255, 0));
    // The source context's own colours play no part.
    SetTextColor(source.dc, RGB(1, 1, 1));
    SetBkColor(source.dc, RGB(2, 2, 2));

    ASSERT_TRUE(BitBlt(dest.dc, 0, 0, 11, 2, source.dc, 0, 0, SRCCOPY));

    const std::string rows[] = {"#.##..#.#.#", ".#..##.#.#."};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 11; ++x)
            EXPECT_EQ(dest.at(x, y), rows[y][x] == '#' ? RGB(255, 0, 0) : RGB(0, 255, 0)) << x << "," << y;
}

TEST_F(Conversion, MonochromeMaskWithSrcAndCutsAHoleAndSrcPaintFillsIt)
{
    // The classic transparent sprite: the mask (0 where the sprite is) ANDed with default
    // colours, then the sprite ORed in.
    MemoryCanvas dest(colourBitmap(4, 1));
    dest.fill(RGB(0, 0, 255));
    MemoryCanvas mask(monoFrom({".##."}));
    MemoryCanvas sprite(colourBitmap(4, 1));
    sprite.fill(RGB(0, 0, 0));
    RECT middle{1, 0, 3, 1};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(sprite.dc, &middle, red);
    DeleteObject(red);

    // With the default colours a 1 bit becomes white and keeps the destination, while a 0 bit
    // becomes black and clears it. Pixel 0 stays blue; pixel 1 goes from blue to black.
    BitBlt(dest.dc, 0, 0, 4, 1, mask.dc, 0, 0, SRCAND);
    // The sprite is black outside its middle, and ORing black changes nothing, so red appears only
    // in the hole.
    BitBlt(dest.dc, 0, 0, 4, 1, sprite.dc, 0, 0, SRCPAINT);

    EXPECT_EQ(dest.at(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(dest.at(1, 0), RGB(255, 0, 0));
    EXPECT_EQ(dest.at(2, 0), RGB(255, 0, 0));
    EXPECT_EQ(dest.at(3, 0), RGB(0, 0, 255));
}

TEST_F(Conversion, ColourOntoMonochromeMarksTheSourceBackgroundColour)
{
    MemoryCanvas source(colourBitmap(4, 1));
    source.fill(RGB(10, 20, 30));
    RECT second{1, 0, 2, 1};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(source.dc, &second, white);
    DeleteObject(white);
    // It is the source context's background colour that counts here. Three pixels match it and
    // become 1, shown as a dot.
    SetBkColor(source.dc, RGB(10, 20, 30));
    MemoryCanvas dest(monoBitmap(4, 1));

    ASSERT_TRUE(BitBlt(dest.dc, 0, 0, 4, 1, source.dc, 0, 0, SRCCOPY));
    // White is not the background colour, so it becomes 0 like any other colour.
    EXPECT_EQ(picture(dest.bitmap), std::vector<std::string>{".#.."});
}

TEST_F(Conversion, MonochromeOntoMonochromeCopiesBitsAtAnyOffset)
{
    MemoryCanvas source(monoFrom({"#.#..###.#"}));
    MemoryCanvas dest(monoFrom({"##########", ".........."}));
    // Source bits 2 to 7, #..###, land on bits 3 to 8. They shift within the byte and spill into
    // the next one, and the black row above must stay untouched.
    ASSERT_TRUE(BitBlt(dest.dc, 3, 1, 6, 1, source.dc, 2, 0, SRCCOPY));
    EXPECT_EQ(picture(dest.bitmap), (std::vector<std::string>{"##########", "...#..###."}));
}

TEST_F(Conversion, FillOnMonochromeUsesTheNearerOfBlackAndWhite)
{
    MemoryCanvas dest(monoBitmap(3, 1));
    struct Case {
        COLORREF colour;
        char expected;
    };
    // Yellow differs from white in one channel and from black in two, so it becomes white; for red
    // it is the other way round.
    for (Case c : {Case{RGB(200, 200, 200), '.'}, Case{RGB(60, 60, 60), '#'}, Case{RGB(255, 255, 0), '.'},
                   Case{RGB(255, 0, 0), '#'}}) {
        HBRUSH brush = CreateSolidBrush(c.colour);
        RECT all{0, 0, 3, 1};
        FillRect(dest.dc, &all, brush);
        DeleteObject(brush);
        EXPECT_EQ(picture(dest.bitmap)[0], std::string(3, c.expected)) << std::hex << c.colour;
    }
}

TEST_F(Conversion, MonochromeOntoColourAtRandomOffsetsAndWidthsMatchesBitByBit)
{
    std::mt19937 random(7);
    MemoryCanvas source(monoBitmap(61, 2));
    // Fills the bitmap's bytes directly with random bits; the picture taken next is the reference
    // for all rounds.
    for (auto& byte : surfaceOf(source.bitmap).mono)
        byte = static_cast<std::uint8_t>(random());
    std::vector<std::string> bits = picture(source.bitmap);
    MemoryCanvas dest(colourBitmap(61, 2));
    SetTextColor(dest.dc, RGB(200, 0, 0));
    SetBkColor(dest.dc, RGB(0, 0, 200));
    for (int round = 0; round < 200; ++round) {
        // The largest start, 19, plus the largest width, 41, is 60, which fits in 61 columns. No
        // copy is cut at an edge, so the check needs no bounds rule. A width of 0 also occurs and
        // must draw nothing.
        int sourceX = static_cast<int>(random() % 20), destX = static_cast<int>(random() % 20);
        int width = static_cast<int>(random() % 42);
        DWORD rop = round % 2 ? SRCCOPY : SRCPAINT;
        // The green of 5 is in a channel that neither converted colour uses, so SRCPAINT and
        // SRCCOPY give different results.
        dest.fill(RGB(0, 5, 0));
        ASSERT_TRUE(BitBlt(dest.dc, destX, 0, width, 2, source.dc, sourceX, 0, rop));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 61; ++x) {
                COLORREF expected = RGB(0, 5, 0);
                if (x >= destX && x < destX + width) {
                    COLORREF converted = bits[y][x - destX + sourceX] == '.' ? RGB(0, 0, 200) : RGB(200, 0, 0);
                    // For SRCPAINT the colours are ORed: RGB(200, 0, 0) over the fill gives
                    // RGB(200, 5, 0).
                    expected = rop == SRCCOPY ? converted : converted | RGB(0, 5, 0);
                }
                ASSERT_EQ(dest.at(x, y), expected) << "round " << round << " at " << x << "," << y;
            }
    }
}

} // namespace
