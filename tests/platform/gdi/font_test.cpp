/*
 * Checks how font requests turn into baked raster fonts, and what those fonts then measure and
 * draw. Two tables drive parameterised suites: one for the sizes in use, where the cell matches
 * the request, and one for requests that have to settle for a near match. A test typically creates
 * a font, hands it to a scope guard that selects it into the fixture's context, then reads
 * metrics, extents or pixels back through that context. The single tests cover refused requests,
 * handle lifetime against the live object count, the stock font, and whether real texts fit their
 * areas.
 */
#include "text_canvas.h"

#include "gdi/font.h"
#include "host/host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace platform::gdi {
namespace {

// Selects a font into the canvas context for the length of a scope, then deletes it.
class Selected {
public:
    // The members are initialised in the order they are declared, so the font is selected last and
    // previous_ takes the font it replaced. The guard owns the font from here on.
    Selected(HDC dc, HFONT font) : dc_(dc), font_(font), previous_(SelectObject(dc, font)) { }
    ~Selected()
    {
        // The old font goes back first, so that the font is no longer selected when it is deleted.
        SelectObject(dc_, previous_);
        DeleteObject(font_);
    }
    // A copy would restore and delete the same font a second time.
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
    // EXPECT lets a failed call go on with this zeroed record, since ASSERT cannot be used in a
    // function that returns a value.
    TEXTMETRIC metrics{};
    EXPECT_TRUE(GetTextMetrics(dc, &metrics));
    return metrics;
}

std::string faceOf(HDC dc)
{
    // Zero-filled, so the result is an empty string if nothing is written.
    char name[LF_FACESIZE] = {};
    GetTextFace(dc, LF_FACESIZE, name);
    return name;
}

// The logical fonts the program and the layer draw with, each met by its own baked font.
struct UsedFont {
    // Becomes the suffix of the test name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    int height;
    // Zero leaves the width to the mapper; averageWidth is then what it has to come to.
    int width;
    int weight;
    BYTE pitchAndFamily;
    const char* faceName;
    int averageWidth;
};

const UsedFont usedFonts[] = {
    {"detail_digits", 15, 0, FW_DONTCARE, 0, "", 6},
    {"readout", 17, 0, FW_DONTCARE, 0, "", 7},
    {"system", 17, 0, FW_BOLD, 0, "Liberation Sans Narrow", 8},
    {"dialog", 16, 8, FW_BOLD, 0, "Liberation Sans Narrow", 8},
    {"fps_figures", 14, 0, FW_BOLD, FIXED_PITCH | FF_MODERN, "", 7},
};

class UsedFonts : public TextCanvas, public ::testing::WithParamInterface<UsedFont> { };

TEST_P(UsedFonts, CellIsTheHeightAskedWithInternalLeading)
{
    const UsedFont& c = GetParam();
    HFONT font =
        CreateFont(c.height, c.width, 0, 0, c.weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, c.pitchAndFamily, c.faceName);
    ASSERT_TRUE(font);
    Selected selected(dc, font);
    TEXTMETRIC m = metricsOf(dc);
    // A positive height asks for the whole cell, internal leading included, so it comes back
    // unchanged as ascent plus descent.
    EXPECT_EQ(m.tmHeight, c.height);
    EXPECT_EQ(m.tmAscent + m.tmDescent, c.height);
    EXPECT_GT(m.tmInternalLeading, 0);
    // The division is in integers: a 15-pixel cell allows 15 / 4 + 1 = 4, so a leading of 1 to 3,
    // and a 17-pixel cell one of 1 to 4.
    EXPECT_LT(m.tmInternalLeading, c.height / 4 + 1);
    EXPECT_EQ(m.tmAveCharWidth, c.averageWidth);
    // Compares two yes/no answers, not the weights: FW_DONTCARE is 0, so those rows must get a
    // font lighter than bold.
    EXPECT_EQ(m.tmWeight >= FW_BOLD, c.weight >= FW_BOLD);
    EXPECT_EQ(extentHeight(dc, "Ag"), c.height);
    EXPECT_EQ(m.tmFirstChar, 0x20);
    EXPECT_EQ(m.tmLastChar, 0xFF);
    EXPECT_EQ(m.tmDefaultChar, 0x81);
    EXPECT_EQ(m.tmBreakChar, 0x20);
    EXPECT_EQ(m.tmCharSet, ANSI_CHARSET);
}

// Each byte drawn alone inks its glyph's pixels and no others, from the pen moved by the glyph's
// left offset, and measures the glyph's advance by the cell's height; the control bytes, which
// no font holds, show the missing-glyph shape of 0x81. All 256 at once measure the sum.
TEST_P(UsedFonts, EveryByteInksItsGlyphAndMeasuresItsAdvance)
{
    const UsedFont& c = GetParam();
    HFONT font =
        CreateFont(c.height, c.width, 0, 0, c.weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, c.pitchAndFamily, c.faceName);
    ASSERT_TRUE(font);
    // The expected pixels come from the same glyph data the font draws with, so this checks
    // placement, clipping and advance, not the shapes themselves.
    const GlyphSet* glyphs = glyphsOf(font);
    ASSERT_TRUE(glyphs);
    Selected selected(dc, font);
    constexpr COLORREF ink = RGB(255, 255, 255);
    SetTextColor(dc, ink);
    // With an opaque background the cell would be filled too, and not just the glyph's pixels
    // changed.
    SetBkMode(dc, TRANSPARENT);
    // The pen stands away from the edges, so a glyph with a negative left offset still falls
    // inside the picture.
    constexpr int penX = 40;
    constexpr int penY = 10;
    std::string all;
    int advances = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const char text = static_cast<char>(byte);
        // Byte 0x0A, for example, is expected to look and measure like 0x81, the font's default
        // character.
        const Glyph& glyph = glyphs->glyph(static_cast<unsigned char>(byte < 0x20 ? 0x81 : byte));
        // The extent packs the width in the low word and the height in the high word. The count is
        // passed as 1, so byte 0 is measured as a character and does not end the text.
        EXPECT_EQ(GetTextExtent(dc, &text, 1), MAKELONG(glyph.advance, c.height)) << "byte " << byte;
        all += text;
        advances += glyph.advance;

        // Starts as an empty canvas in the notation of picture(), with '.' for background, and
        // gets a '#' for each ink pixel of the glyph.
        std::vector<std::string> expected(height, std::string(width, '.'));
        int inked = 0;
        // Glyph rows below the cell's height are not expected on the canvas.
        for (int row = 0; row < std::min(glyph.height, c.height); ++row)
            for (int column = 0; column < glyph.width; ++column)
                if (glyph.inkAt(column, row)) {
                    expected[penY + row][penX + glyph.left + column] = '#';
                    ++inked;
                }
        // An empty glyph would match an empty canvas, so the printable characters must show some
        // ink. The space and the bytes from 0x7F up may be blank.
        if (byte > 0x20 && byte < 0x7F) {
            EXPECT_GT(inked, 0) << "byte " << byte << " has no ink";
        }
        // Removes the ink of the byte before, which would otherwise show up in this picture.
        clear();
        ASSERT_TRUE(TextOut(dc, penX, penY, &text, 1));
        ASSERT_EQ(picture(0, 0, width, height, ink, RGB(0, 0, 0)), expected) << "byte " << byte;
    }
    // The length is given explicitly because the string starts with a zero byte. The sum holds
    // only if no spacing is added or taken between neighbours.
    EXPECT_EQ(GetTextExtent(dc, all.data(), 256), MAKELONG(advances, c.height));
}

INSTANTIATE_TEST_SUITE_P(Baked, UsedFonts, ::testing::ValuesIn(usedFonts),
                         [](const auto& info) { return std::string(info.param.name); });

// Requests that no baked font is made for, met as a raster font mapper meets them.
struct MappedRequest {
    const char* name;
    // Positive asks for a cell height, negative for an em height, and zero for the default size.
    int height;
    int width;
    int weight;
    BYTE italic;
    BYTE pitchAndFamily;
    const char* faceName;
    const char* face; // what GetTextFace reports
    // The height of the font that is found, which often differs from the height asked.
    int cellHeight;
    bool bold;
    bool fixed;
};

// Regular Sans Narrow is expected at 15 and 17 only, so 16 gives 15, 100 gives 17 and 8 gives 15.
// Bold also has a 16. Liberation Mono is expected at 14 and bold, whether 15 or 17 at normal
// weight was asked.
const MappedRequest mappedRequests[] = {
    {"between_two_sizes_the_smaller", 16, 0, FW_NORMAL, 0, 0, "", "Liberation Sans Narrow", 15, false, false},
    {"larger_than_every_size_the_largest", 100, 0, FW_NORMAL, 0, 0, "", "Liberation Sans Narrow", 17, false, false},
    {"smaller_than_every_size_the_smallest", 8, 0, FW_NORMAL, 0, 0, "", "Liberation Sans Narrow", 15, false, false},
    {"negative_height_is_the_em", -13, 0, FW_NORMAL, 0, 0, "", "Liberation Sans Narrow", 15, false, false},
    {"zero_height_is_the_system_size", 0, 0, FW_NORMAL, 0, 0, "", "Liberation Sans Narrow", 17, false, false},
    {"bold_at_a_size_between", 18, 0, FW_BOLD, 0, 0, "", "Liberation Sans Narrow", 17, true, false},
    {"semibold_nearest_is_bold", 17, 0, FW_SEMIBOLD, 0, 0, "", "Liberation Sans Narrow", 17, true, false},
    {"light_nearest_is_regular", 17, 0, FW_LIGHT, 0, 0, "", "Liberation Sans Narrow", 17, false, false},
    {"italic_gets_the_upright_face", 17, 0, FW_HEAVY, 1, 0, "", "Liberation Sans Narrow", 17, true, false},
    {"width_far_from_every_font", 17, 30, FW_NORMAL, 0, 0, "", "Liberation Sans Narrow", 17, false, false},
    {"unknown_name_is_ignored", 15, 0, FW_NORMAL, 0, 0, "no such face", "Liberation Sans Narrow", 15, false, false},
    {"name_in_any_case", 17, 0, FW_NORMAL, 0, 0, "liberation MONO", "Liberation Mono", 14, true, true},
    {"name_wins_over_pitch", 15, 0, FW_NORMAL, 0, FIXED_PITCH, "Liberation Sans Narrow", "Liberation Sans Narrow", 15,
     false, false},
    {"modern_family_is_fixed", 15, 0, FW_NORMAL, 0, FF_MODERN, "", "Liberation Mono", 14, true, true},
    {"fixed_pitch_wins_over_family", 15, 0, FW_NORMAL, 0, FIXED_PITCH | FF_SWISS, "", "Liberation Mono", 14, true,
     true},
    {"roman_without_a_roman_face", 17, 0, FW_NORMAL, 0, VARIABLE_PITCH | FF_ROMAN, "", "Liberation Sans Narrow", 17,
     false, false},
    {"unbaked_name_and_family", 16, 0, FW_BOLD, 0, FF_ROMAN, "Liberation Serif", "Liberation Sans Narrow", 16, true,
     false},
};

class MappedRequests : public TextCanvas, public ::testing::WithParamInterface<MappedRequest> { };

TEST_P(MappedRequests, GetTheNearestBakedFont)
{
    const MappedRequest& c = GetParam();
    HFONT font = CreateFont(c.height, c.width, 0, 0, c.weight, c.italic, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, c.pitchAndFamily, c.faceName);
    ASSERT_TRUE(font);
    Selected selected(dc, font);
    TEXTMETRIC m = metricsOf(dc);
    EXPECT_EQ(faceOf(dc), c.face);
    EXPECT_EQ(m.tmHeight, c.cellHeight);
    EXPECT_EQ(m.tmWeight >= FW_BOLD, c.bold);
    EXPECT_EQ(m.tmItalic, 0) << "no baked font slants";
    // The flag is named the wrong way round in the Windows API: TMPF_FIXED_PITCH is set for fonts
    // of variable pitch, so a clear bit means fixed.
    EXPECT_EQ((m.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0, c.fixed);
    EXPECT_EQ((m.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)), 0) << "the baked fonts are raster";
    // Confirms the reported pitch by measuring: narrow and wide letters take equal room only in a
    // fixed font.
    EXPECT_EQ(extentWidth(dc, "iiii") == extentWidth(dc, "MMMM"), c.fixed);
}

INSTANTIATE_TEST_SUITE_P(Baked, MappedRequests, ::testing::ValuesIn(mappedRequests),
                         [](const auto& info) { return std::string(info.param.name); });

// What no raster font carries gets no font, and nothing is made for it.
TEST_F(Fonts, RequestsThatMatchNothingAreRefused)
{
    struct Case {
        const char* name;
        int height;
        int width;
        BYTE charSet;
    };
    // The rows just past largestCellHeight test the limit from both signs. The two extreme heights
    // are the ends of the 16-bit range, and -32768 has no positive counterpart in 16 bits.
    const Case cases[] = {
        {"symbol_characters", 17, 0, SYMBOL_CHARSET},
        {"oem_characters", 17, 0, OEM_CHARSET},
        {"height_beyond_the_largest_cell", GlyphSet::largestCellHeight + 1, 0, ANSI_CHARSET},
        {"em_beyond_the_largest_cell", -GlyphSet::largestCellHeight - 1, 0, ANSI_CHARSET},
        {"largest_height", 32767, 0, ANSI_CHARSET},
        {"most_negative_height", -32768, 0, ANSI_CHARSET},
        {"width_beyond_any_cell", 17, 4 * GlyphSet::largestCellHeight + 1, ANSI_CHARSET},
    };
    int before = liveObjects(ObjectKind::Font);
    for (const Case& c : cases) {
        EXPECT_FALSE(CreateFont(c.height, c.width, 0, 0, FW_NORMAL, 0, 0, 0, c.charSet, 0, 0, 0, 0, "")) << c.name;
        LOGFONT font{};
        font.lfHeight = static_cast<std::int16_t>(c.height);
        font.lfWidth = static_cast<std::int16_t>(c.width);
        font.lfCharSet = c.charSet;
        // Asks the mapper directly as well, so that the refusal is known to come from the match
        // and not from some other step of CreateFont.
        EXPECT_EQ(mapFont(font, bakedFonts()), nullptr) << c.name;
    }
    EXPECT_EQ(liveObjects(ObjectKind::Font), before);
    // A zeroed request has height 0 and character set 0, which is ANSI_CHARSET, so only the empty
    // font list can make it fail here.
    LOGFONT any{};
    EXPECT_EQ(mapFont(any, BakedFonts()), nullptr) << "no fonts at all";
    any.lfCharSet = DEFAULT_CHARSET;
    EXPECT_NE(mapFont(any, bakedFonts()), nullptr) << "the default character set is ANSI";
}

TEST_F(Fonts, FaceNameWithoutTerminatorIsReadWithinItsField)
{
    LOGFONT font{};
    font.lfHeight = 15;
    // Fills the whole field and leaves no terminating zero. The name matches no face, so the
    // request falls back to the default one.
    std::memset(font.lfFaceName, 'Z', LF_FACESIZE);
    HFONT made = CreateFontIndirect(&font);
    ASSERT_TRUE(made);
    Selected selected(dc, made);
    EXPECT_EQ(faceOf(dc), "Liberation Sans Narrow");
}

TEST_F(Fonts, CreationAndDeletionKeepTheLiveCount)
{
    clearFaults();
    int before = liveObjects(ObjectKind::Font);
    HFONT first = templateFont(15);
    HFONT second = templateFont(15);
    ASSERT_TRUE(first && second);
    // Equal requests still give separate handles, each to be deleted on its own.
    EXPECT_NE(first, second);
    EXPECT_EQ(liveObjects(ObjectKind::Font), before + 2);
    EXPECT_TRUE(DeleteObject(first));
    // A second deletion of the same handle is refused, so it cannot lower the count twice.
    EXPECT_FALSE(DeleteObject(first));
    EXPECT_TRUE(DeleteObject(second));
    EXPECT_EQ(liveObjects(ObjectKind::Font), before);

    // One creation is set to fail. The next call uses that up, and the one after it succeeds
    // again.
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
    // Drawing falls back to the system font's glyphs for a dead handle, while glyphsOf reports it
    // as null.
    EXPECT_EQ(glyphsForDrawing(font), glyphsOf(systemFont()));
}

TEST_F(Fonts, FreshContextsStartWithTheStockSystemFont)
{
    // Taken before the stock font is asked for in this test, so that counting it would show as a
    // difference.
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
    // The count includes the terminator: 5 leaves room for the four letters "Libe", and the result
    // is 4.
    EXPECT_EQ(GetTextFace(dc, 5, name), 4);
    EXPECT_STREQ(name, "Libe");
    // The first byte past the five that were offered must keep its filler.
    EXPECT_EQ(name[5], '*');
    // A count of 1 has room for the terminator alone.
    EXPECT_EQ(GetTextFace(dc, 1, name), 0);
    EXPECT_STREQ(name, "");
}

// The show types lines of up to 46 characters at cell height 17 with a block cursor the
// width of "X" behind them, in a text area 298 pixels wide; digit rows of up to 8 digits
// at height 15 in an 85-pixel column; and warning lines in the system font from x = 10 on
// a screen 640 pixels wide.
TEST_F(Fonts, ShowTextsFitTheirAreas)
{
    // The bytes above 0x7F are single characters in the Windows code page. The degree sign is
    // written in octal because an octal escape ends after three digits, whereas a hexadecimal one
    // would take in the C that follows.
    const char* readoutLines[] = {
        "Tibial actuator rated 4,200 N; servo lag 12 ms",    "Main femoral strut: titanium alloy, 3 sections",
        "Knee joint: dual-axis bearing, 0.02 mm backlash",   "Power cell housing sealed; coolant loop at 41\260C",
        "Grip force 880 N \x96 tendon cables in 4 bundles.",
    };
    {
        Selected selected(dc, templateFont(17));
        for (const char* line : readoutLines) {
            // The string below copies exactly 46 bytes and would read past the end of a shorter
            // line.
            ASSERT_GE(std::strlen(line), 46u);
            std::string text(line, 46);
            EXPECT_LE(extentWidth(dc, text) + extentWidth(dc, "X"), 298) << text;
        }
    }
    {
        Selected selected(dc, templateFont(15));
        EXPECT_LE(extentWidth(dc, "88888888"), 85);
        EXPECT_LE(extentHeight(dc, "8"), 15);
    }
    // Both guards have ended by now, so the context is back on the system font it started with.
    const std::string warning = "WARNING: STRUCTURAL INTEGRITY OF THE SKELETAL FRAME BELOW MINIMUM TOLERANCE LVL";
    ASSERT_EQ(warning.size(), 79u);
    // Leaves 630 pixels for 79 characters. At the average width of 8 they would need 632, so the
    // text has to run slightly narrower than average.
    EXPECT_LE(10 + extentWidth(dc, warning), 640);
}

} // namespace
} // namespace platform::gdi
