/*
 * Draws text with TextOut on the small 24-bit screen of the base fixture and reads the pixels back
 * as rows of characters. These are compared with a stored picture, with another drawing of the
 * same text, or with the sizes GetTextExtent reports. Set-up runs the base first, then selects a
 * font 15 high and two colours that differ from the blue paper, so ink, filled cell and untouched
 * paper can be told apart. Tests that compare drawings call clear between them, which also removes
 * the clip. Tear-down deselects the font, deletes it, and releases the context last.
 */
#include "text_canvas.h"

#include "core/handle_table.h"
#include "gdi/font.h"
#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace platform::gdi {
namespace {

constexpr COLORREF ink = RGB(255, 255, 255);
constexpr COLORREF cell = RGB(0, 0, 0);

class TextOutOnScreen : public TextCanvas {
protected:
    void SetUp() override
    {
        TextCanvas::SetUp();
        font = templateFont(15);
        ASSERT_TRUE(font);
        previous = SelectObject(dc, font);
        SetTextColor(dc, ink);
        SetBkColor(dc, cell);
    }
    void TearDown() override
    {
        SelectObject(dc, previous);
        DeleteObject(font);
        TextCanvas::TearDown();
    }
    // A failed ASSERT here returns from draw only; the calling test is marked as failed but goes
    // on.
    void draw(int x, int y, const std::string& text) { ASSERT_TRUE(TextOut(dc, x, y, text.data(), int(text.size()))); }

    HFONT font;
    HFONT previous;
};

// Has a letter that reaches below the baseline, and ends in a byte above 0x7F, which is negative
// where char is signed and so must not be used as an index unconverted.
const std::string sample = "Kg7\x80";

TEST_F(TextOutOnScreen, DrawsTheGoldenPixelsOfAFixedString)
{
    draw(2, 1, sample);
    const std::vector<std::string> golden = {
        ".............................", "..ooooooooooooooooooooooooo..", "..ooooooooooooooooooooooooo..",
        "..ooooooooooooooooooooooooo..", "..o#ooo#oooooooo####ooo###o..", "..o#oo##ooooooooooo#oo##oo#..",
        "..o#oo#ooo##o#oooo#ooo#oooo..", "..o#o#ooo#oo##oooo#oo####oo..", "..o###ooo#ooo#ooo##ooo#oooo..",
        "..o#o#ooo#ooo#ooo#ooo####oo..", "..o#oo#oo#ooo#ooo#oooo#oooo..", "..o#ooo#o#oo##ooo#oooo##oo#..",
        "..o#ooo##o##o#ooo#ooooo###o..", "..ooooooooooo#ooooooooooooo..", "..ooooooo#ooo#ooooooooooooo..",
        "..oooooooo###oooooooooooooo..", ".............................",
    };
    // The area is larger than the text on all sides. With the origin at (2, 1), the cell fills
    // columns 2 to 26 and rows 1 to 15, the same 25 by 15 that the extent below reports.
    EXPECT_EQ(picture(0, 0, 29, 17, ink, cell), golden);
    EXPECT_EQ(GetTextExtent(dc, sample.data(), int(sample.size())), MAKELONG(25, 15));
}

TEST_F(TextOutOnScreen, ExtentIsTheSumOfTheCharacterAdvances)
{
    const std::string line = "Servo torque 12.5 Nm, joint W/3 (max) \x93ok\x94";
    int sum = 0;
    for (char c : line)
        sum += extentWidth(dc, std::string(1, c));
    // Holds only if no pair of characters is moved closer together, and drawing character by
    // character further down relies on it too.
    EXPECT_EQ(extentWidth(dc, line), sum);
    EXPECT_EQ(extentHeight(dc, line), 15);
    // An empty string has no width but still the height of the font.
    EXPECT_EQ(GetTextExtent(dc, "", 0), MAKELONG(0, 15));
}

TEST_F(TextOutOnScreen, OpaqueFillsExactlyTheCellAndTransparentOnlyInks)
{
    const std::string text = "Hex 42";
    // Hides the fixture's constant of the same name, so the screen size is written as
    // TextCanvas::width from here on.
    int width = extentWidth(dc, text);
    SetBkMode(dc, TRANSPARENT);
    draw(10, 5, text);
    std::vector<std::string> transparent = picture(0, 0, TextCanvas::width, TextCanvas::height, ink, cell);
    int inked = countOf(ink);
    // Makes sure that something was drawn, since the comparisons below would also hold for a blank
    // picture.
    EXPECT_GT(inked, 20);
    EXPECT_EQ(countOf(cell), 0);

    clear();
    SetBkMode(dc, OPAQUE);
    draw(10, 5, text);
    EXPECT_EQ(countOf(ink), inked);
    // Ink and background together make up the cell exactly, so ink replaces background and neither
    // goes beyond the cell.
    EXPECT_EQ(countOf(ink) + countOf(cell), width * 15);
    std::vector<std::string> opaque = picture(0, 0, TextCanvas::width, TextCanvas::height, ink, cell);
    for (int y = 0; y < TextCanvas::height; ++y)
        for (int x = 0; x < TextCanvas::width; ++x) {
            bool inCell = x >= 10 && x < 10 + width && y >= 5 && y < 20;
            // Ink is tested first because it lies inside the cell as well; the remaining cell
            // pixels are background, and all others are paper.
            char expected = transparent[y][x] == '#' ? '#' : inCell ? 'o' : '.';
            ASSERT_EQ(opaque[y][x], expected) << x << "," << y;
        }
}

TEST_F(TextOutOnScreen, StaysInsideTheClipRegion)
{
    const std::string text = "MWMWMWMW";
    draw(4, 4, text);
    std::vector<std::string> whole = picture(0, 0, TextCanvas::width, TextCanvas::height, ink, cell);

    clear();
    // Smaller than the text in both directions, so it cuts through glyphs on all four sides.
    HRGN clip = CreateRectRgn(10, 8, 30, 12);
    SelectClipRgn(dc, clip);
    // The context keeps its own copy of the region, so the handle can go before anything is drawn.
    DeleteObject(clip);
    draw(4, 4, text);
    std::vector<std::string> clipped = picture(0, 0, TextCanvas::width, TextCanvas::height, ink, cell);
    for (int y = 0; y < TextCanvas::height; ++y)
        for (int x = 0; x < TextCanvas::width; ++x) {
            bool inside = x >= 10 && x < 30 && y >= 8 && y < 12;
            ASSERT_EQ(clipped[y][x], inside ? whole[y][x] : '.') << x << "," << y;
        }
}

TEST_F(TextOutOnScreen, PartlyOffTheScreenDrawsTheVisiblePart)
{
    draw(-6, -3, sample);
    // Leaves room for just 8 columns and 5 rows of the text at the lower right corner.
    draw(TextCanvas::width - 8, TextCanvas::height - 5, sample);
    EXPECT_GT(countOf(ink), 0);
    // The pixel just left of the second text on the last row must still be paper.
    EXPECT_EQ(pixel(TextCanvas::width - 9, TextCanvas::height - 1), paper);
}

// Each defined byte of 0x80-0x9F has its own shape, unlike the five undefined ones, which
// all show the face's missing-glyph shape.
TEST_F(TextOutOnScreen, HighBytesDrawTheirOwnCharacters)
{
    // Without the background, only the shape of the ink is compared. In opaque mode, two equal
    // shapes with different advances would count as different.
    SetBkMode(dc, TRANSPARENT);
    auto shapeOf = [&](unsigned char byte) {
        clear();
        // There is no terminating zero, so the length of 1 passed to TextOut is what ends the
        // text.
        char text[1] = {static_cast<char>(byte)};
        EXPECT_TRUE(TextOut(dc, 4, 4, text, 1));
        return picture(0, 0, 30, 20, ink, cell);
    };
    const std::vector<std::string> missing = shapeOf(0x81);
    for (unsigned char undefined : {0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(shapeOf(undefined), missing) << std::hex << int(undefined);
    for (int byte = 0x80; byte <= 0x9F; ++byte) {
        if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D)
            continue;
        EXPECT_NE(shapeOf(static_cast<unsigned char>(byte)), missing) << std::hex << byte;
    }
    // A high byte must not fall back to the plain character it resembles.
    EXPECT_NE(shapeOf(0x96), shapeOf('-'));
    EXPECT_NE(shapeOf(0xE9), shapeOf('e'));
}

// A whole string drawn at once must put every character's ink where drawing the characters
// one by one, each at the sum of the advances before it, puts it. The bold face has glyphs
// whose ink reaches left of the pen and past the advance.
TEST_F(TextOutOnScreen, StringMatchesItsCharactersDrawnOneByOne)
{
    HFONT bold = CreateFont(17, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "");
    ASSERT_TRUE(bold);
    const GlyphSet* glyphs = glyphsOf(bold);
    ASSERT_TRUE(glyphs);
    bool inkLeftOfPen = false, inkPastAdvance = false;
    for (int byte = 0x20; byte < 256; ++byte) {
        const Glyph& glyph = glyphs->glyph(static_cast<unsigned char>(byte));
        // Blank glyphs have no ink, so their left offset does not count.
        inkLeftOfPen |= glyph.width > 0 && glyph.left < 0;
        inkPastAdvance |= glyph.left + glyph.width > glyph.advance;
    }
    // Without glyphs of both sorts in the face, the comparison below would say nothing about ink
    // outside the advance.
    ASSERT_TRUE(inkLeftOfPen && inkPastAdvance);
    SelectObject(dc, bold);
    // In opaque mode, the background of each character drawn later would cover ink that its
    // neighbour had put beyond its own advance, and the two pictures would differ.
    SetBkMode(dc, TRANSPARENT);
    std::mt19937 random(1995);
    for (int trial = 0; trial < 40; ++trial) {
        std::string text;
        // Gives 1 to 12 characters, each from 0x20 to 0xFF.
        for (int length = 1 + int(random() % 12); length > 0; --length)
            text += static_cast<char>(0x20 + random() % 0xE0);
        // The origin runs from -20 to 39 across and from -10 to 29 down, so some strings begin off
        // the screen and are cut at its edge.
        int x = int(random() % 60) - 20;
        int y = int(random() % 40) - 10;
        clear();
        draw(x, y, text);
        std::vector<std::string> whole = picture(0, 0, TextCanvas::width, TextCanvas::height, ink, cell);
        clear();
        int penX = x;
        for (char c : text) {
            draw(penX, y, std::string(1, c));
            penX += extentWidth(dc, std::string(1, c));
        }
        ASSERT_EQ(picture(0, 0, TextCanvas::width, TextCanvas::height, ink, cell), whole) << "trial " << trial;
    }
    // The fixture's font goes back first, so that the bold one is no longer selected when it is
    // deleted.
    SelectObject(dc, font);
    DeleteObject(bold);
}

TEST_F(TextOutOnScreen, RefusesBadArguments)
{
    HDC stale(0xBEEF);
    TEXTMETRIC metrics{};
    char face[LF_FACESIZE];
    EXPECT_FALSE(TextOut(stale, 0, 0, "A", 1));
    // Zero is the failure value here; a valid context gives the font height even for an empty
    // string.
    EXPECT_EQ(GetTextExtent(stale, "A", 1), 0u);
    EXPECT_FALSE(GetTextMetrics(stale, &metrics));
    EXPECT_EQ(GetTextFace(stale, LF_FACESIZE, face), 0);
    EXPECT_FALSE(TextOut(HDC(font.value()), 0, 0, "A", 1)) << "a font is not a context";
    EXPECT_FALSE(TextOut(dc, 0, 0, nullptr, 3));
    EXPECT_FALSE(TextOut(dc, 0, 0, "A", -1));
    EXPECT_EQ(GetTextExtent(dc, nullptr, 2), 0u);
    // A null pointer is accepted when the length is zero, because no character is read; with a
    // length of 3 it is refused above.
    EXPECT_TRUE(TextOut(dc, 0, 0, nullptr, 0));
    EXPECT_FALSE(GetTextMetrics(dc, nullptr));
    EXPECT_EQ(GetTextFace(dc, 0, face), 0);
    // Neither the refused calls nor the empty one may have touched the screen.
    EXPECT_EQ(countOf(ink) + countOf(cell), 0);
}

} // namespace
} // namespace platform::gdi
