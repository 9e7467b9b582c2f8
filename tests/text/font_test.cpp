/*
 * Builds fonts from heights, names and weights, selects them into the fixture's context and
 * compares the metrics, face and text widths that come back with what was asked. Selected holds a
 * font in the context for one scope; metricsOf, faceOf and the extent calls read whatever is
 * selected at that moment, so they belong inside that scope, and after it they see the context's
 * earlier font again. The tests of creation and deletion compare the number of live fonts with the
 * number at their start, not with a fixed figure.
 */
#include "text_canvas.h"

#include "gdi/font.h"
#include "platform/faults.h"
#include "platform/objects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace platform::gdi {
namespace {

// Selects a font into the canvas context for the length of a scope, then deletes it.
class Selected {
public:
    // Takes the font over, so the caller must not delete it. SelectObject returns the font it
    // replaces, which is kept for the destructor.
    Selected(HDC dc, HFONT font) : dc_(dc), font_(font), previous_(SelectObject(dc, font)) { }
    ~Selected()
    {
        // The old font goes back first, since a font must not be deleted while a context has it
        // selected.
        SelectObject(dc_, previous_);
        DeleteObject(font_);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HFONT font_;
    HFONT previous_;
};

using Fonts = TextCanvas;

TEXTMETRIC metricsOf(HDC dc)
{
    // Zeroed because a failed EXPECT does not stop the test: the caller then compares zeros, not
    // stray memory.
    TEXTMETRIC metrics{};
    EXPECT_TRUE(GetTextMetrics(dc, &metrics));
    return metrics;
}

std::string faceOf(HDC dc)
{
    char name[LF_FACESIZE] = {};
    GetTextFace(dc, LF_FACESIZE, name);
    return name;
}

TEST_F(Fonts, PositiveHeightIsTheCellWithInternalLeading)
{
    for (int height : {8, 12, 15, 16, 17, 24, 40, 100}) {
        HFONT font = templateFont(height);
        ASSERT_TRUE(font) << height;
        Selected selected(dc, font);
        TEXTMETRIC m = metricsOf(dc);
        EXPECT_EQ(m.tmHeight, height);
        EXPECT_EQ(m.tmAscent + m.tmDescent, height);
        EXPECT_GT(m.tmInternalLeading, 0) << height;
        // The whole-number division sets the bound: at height 17 it is 17 / 4 + 1 = 5, so the
        // leading is 1 to 4; at height 8 it is 1 or 2.
        EXPECT_LT(m.tmInternalLeading, height / 4 + 1) << height;
        EXPECT_EQ(extentHeight(dc, "Ag"), height);
    }
}

TEST_F(Fonts, NegativeHeightIsTheEmAndZeroTheDefaultSize)
{
    {
        Selected selected(dc, templateFont(-13));
        TEXTMETRIC m = metricsOf(dc);
        // A negative height asks for the em, the cell without its internal leading, so -13 gives a
        // cell taller than 13.
        EXPECT_EQ(m.tmHeight - m.tmInternalLeading, 13);
        EXPECT_GT(m.tmHeight, 13);
    }
    {
        Selected selected(dc, templateFont(0));
        EXPECT_EQ(metricsOf(dc).tmHeight, GlyphSet::defaultCellHeight);
    }
}

TEST_F(Fonts, SizesBeyondTheRendererAreRefused)
{
    int before = liveObjects(ObjectKind::Font);
    // The first height is one past the limit for a cell. The second is an em as large as the
    // largest cell, which with its leading needs a taller one. The last two are the ends of the
    // 16-bit range, where -32768 has no positive counterpart.
    for (int height : {GlyphSet::largestCellHeight + 1, -GlyphSet::largestCellHeight, 32767, -32768})
        EXPECT_FALSE(templateFont(height)) << height;
    EXPECT_EQ(liveObjects(ObjectKind::Font), before);
}

TEST_F(Fonts, MapsNameWeightSlantAndFamilyToAFace)
{
    struct Case {
        const char* name;
        int weight;
        BYTE italic;
        BYTE pitchAndFamily;
        const char* face;
        bool bold;
        bool fixed;
    };
    // A known name wins over the family and matches in any case. With an empty or unknown name the
    // family decides, and FIXED_PITCH outweighs FF_SWISS. Semibold (600) still gets the regular
    // face, bold (700) and above the bold one.
    const Case cases[] = {
        {"", FW_DONTCARE, 0, 0, "Liberation Sans Narrow", false, false},
        {"", FW_BOLD, 0, 0, "Liberation Sans Narrow", true, false},
        {"", FW_SEMIBOLD, 0, 0, "Liberation Sans Narrow", false, false},
        {"", FW_HEAVY, 1, 0, "Liberation Sans Narrow", true, false},
        {"no such face", FW_NORMAL, 0, 0, "Liberation Sans Narrow", false, false},
        {"dejavu SANS", FW_NORMAL, 0, 0, "DejaVu Sans", false, false},
        {"Liberation Sans", FW_BOLD, 0, FF_ROMAN, "Liberation Sans", true, false},
        {"", FW_NORMAL, 0, FF_ROMAN | VARIABLE_PITCH, "Liberation Serif", false, false},
        {"", FW_NORMAL, 0, FF_MODERN, "Liberation Mono", false, true},
        {"", FW_NORMAL, 0, FIXED_PITCH | FF_SWISS, "Liberation Mono", false, true},
        {"DejaVu Sans Mono", FW_BOLD, 0, 0, "DejaVu Sans Mono", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " -> " + c.face);
        HFONT font = CreateFont(16, 0, 0, 0, c.weight, c.italic, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, c.pitchAndFamily, c.name);
        ASSERT_TRUE(font);
        Selected selected(dc, font);
        TEXTMETRIC m = metricsOf(dc);
        EXPECT_EQ(faceOf(dc), c.face);
        EXPECT_EQ(m.tmWeight >= FW_BOLD, c.bold);
        EXPECT_EQ(m.tmItalic, c.italic);
        // Despite its name, TMPF_FIXED_PITCH is set for fonts of variable pitch, so a clear bit
        // means fixed. The next check confirms it from real widths: four narrow letters are as
        // wide as four broad ones only in a fixed font.
        EXPECT_EQ((m.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0, c.fixed);
        EXPECT_EQ(extentWidth(dc, "iiii") == extentWidth(dc, "MMMM"), c.fixed);
        EXPECT_EQ(m.tmHeight, 16);
    }
}

TEST_F(Fonts, FaceNameWithoutTerminatorIsReadWithinItsField)
{
    LOGFONT font{};
    font.lfHeight = 15;
    // Fills the field to its last byte, leaving no terminator. The run of Z names no face, so the
    // default one is expected.
    std::memset(font.lfFaceName, 'Z', LF_FACESIZE);
    HFONT made = CreateFontIndirect(&font);
    ASSERT_TRUE(made);
    Selected selected(dc, made);
    EXPECT_EQ(faceOf(dc), "Liberation Sans Narrow");
}

TEST_F(Fonts, WidthAsksForTheAverageCharacterWidth)
{
    for (int width : {4, 7, 12}) {
        HFONT font = CreateFont(17, width, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "");
        ASSERT_TRUE(font);
        Selected selected(dc, font);
        TEXTMETRIC m = metricsOf(dc);
        // The average may miss the request by one pixel, but the height must stay exact.
        EXPECT_NEAR(m.tmAveCharWidth, width, 1) << width;
        EXPECT_EQ(m.tmHeight, 17);
    }
}

TEST_F(Fonts, CreationAndDeletionKeepTheLiveCount)
{
    clearFaults();
    int before = liveObjects(ObjectKind::Font);
    HFONT first = templateFont(15);
    HFONT second = templateFont(15);
    ASSERT_TRUE(first && second);
    // Equal requests still give separate objects, each to be deleted once; a second delete of the
    // same handle reports failure.
    EXPECT_NE(first, second);
    EXPECT_EQ(liveObjects(ObjectKind::Font), before + 2);
    EXPECT_TRUE(DeleteObject(first));
    EXPECT_FALSE(DeleteObject(first));
    EXPECT_TRUE(DeleteObject(second));
    EXPECT_EQ(liveObjects(ObjectKind::Font), before);

    // Makes just the next font creation fail: the first templateFont(17) gives null and leaves the
    // count alone, the second succeeds. The faults are cleared at both ends so that none carries
    // over between tests.
    failCreation(ObjectKind::Font, 1);
    EXPECT_FALSE(templateFont(17));
    EXPECT_EQ(liveObjects(ObjectKind::Font), before);
    HFONT after = templateFont(17);
    EXPECT_TRUE(after);
    DeleteObject(after);
    clearFaults();
    EXPECT_FALSE(CreateFontIndirect(nullptr));
}

TEST_F(Fonts, DeletedFontHandleNamesNoGlyphs)
{
    HFONT font = templateFont(15);
    ASSERT_NE(glyphsOf(font), nullptr);
    DeleteObject(font);
    EXPECT_EQ(glyphsOf(font), nullptr);
    // Drawing with a dead handle falls back to the system font's glyphs, where glyphsOf gives
    // null.
    EXPECT_EQ(glyphsForDrawing(font), glyphsOf(systemFont()));
}

TEST_F(Fonts, FreshContextsStartWithTheStockSystemFont)
{
    int live = liveObjects(ObjectKind::Font);
    EXPECT_EQ(HGDIOBJ(systemFont()), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(liveObjects(ObjectKind::Font), live) << "stock objects are not counted";
    EXPECT_FALSE(DeleteObject(systemFont()));
    TEXTMETRIC m = metricsOf(dc);
    EXPECT_EQ(faceOf(dc), "Liberation Sans Narrow");
    EXPECT_GE(m.tmWeight, FW_BOLD);
    EXPECT_EQ(m.tmHeight, 17);
    EXPECT_EQ(m.tmAveCharWidth, 8);
    EXPECT_EQ(extentHeight(dc, "Kardax"), 17);
}

TEST_F(Fonts, FaceNameIsTruncatedToTheBuffer)
{
    char name[8];
    std::memset(name, '*', sizeof name);
    // A buffer of 5 holds 4 letters and the terminator, and the result leaves the terminator out.
    // The byte at index 5 must keep its '*', which shows that nothing is written past the size
    // given.
    EXPECT_EQ(GetTextFace(dc, 5, name), 4);
    EXPECT_STREQ(name, "Libe");
    EXPECT_EQ(name[5], '*');
    EXPECT_EQ(GetTextFace(dc, 1, name), 0);
    EXPECT_STREQ(name, "");
}

// The show types lines of up to 46 characters at cell height 17 with a block cursor the
// width of "X" behind them, in a text area 298 pixels wide; digit rows of up to 8 digits
// at height 15 in an 85-pixel column; and warning lines in the system font from x = 10 on
// a screen 640 pixels wide.
TEST_F(Fonts, ShowTextsFitTheirAreas)
{
    // The degree sign's line is split before the C because a hex escape takes in every hex digit
    // after it: unsplit, it would read as \xB0C.
    const char* readoutLines[] = {
        "Tibial actuator rated 4,200 N; servo lag 12 ms",
        "Main femoral strut: titanium alloy, 3 sections",
        "Knee joint: dual-axis bearing, 0.02 mm backlash",
        "Power cell housing sealed; coolant loop at 41\xB0"
        "C",
        "Grip force 880 N \x96 tendon cables in 4 bundles.",
    };
    {
        Selected selected(dc, templateFont(17));
        for (const char* line : readoutLines) {
            ASSERT_GE(std::strlen(line), 46u);
            // Only the first 46 characters are measured, the most a line shows at once.
            std::string text(line, 46);
            EXPECT_LE(extentWidth(dc, text) + extentWidth(dc, "X"), 298) << text;
        }
    }
    {
        Selected selected(dc, templateFont(15));
        EXPECT_LE(extentWidth(dc, "88888888"), 85);
        EXPECT_LE(extentHeight(dc, "8"), 15);
    }
    const std::string warning = "WARNING: STRUCTURAL INTEGRITY OF THE SKELETAL FRAME BELOW MINIMUM TOLERANCE LVL";
    ASSERT_EQ(warning.size(), 79u);
    // No font is selected here: both scopes above have ended, so the context is back to the font
    // it started with. Starting at x = 10, the text may be at most 630 pixels wide.
    EXPECT_LE(10 + extentWidth(dc, warning), 640);
}

} // namespace
} // namespace platform::gdi
