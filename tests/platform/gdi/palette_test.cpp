// Display depths as real modes: the capabilities each reports, the system palette of the
// 8-bit display and its realisation, nearest-colour mapping at 8 and 4 bits.
#include "gdi_test_support.h"

#include <array>
#include <cstdio>
#include <string>

using namespace gditest;

namespace {

// One display mode and the answers it should give. A numColours of -1 is the usual reply of a
// device with more than 8 bits per pixel, and systemEntries is how many of 20 requested entries
// are returned.
struct DepthCase {
    int depth;
    int bitsPixel;
    int numColours;
    int sizePalette;
    bool paletteCap;
    UINT systemEntries;
};

class DisplayDepth : public GdiTest, public ::testing::WithParamInterface<DepthCase> { };

TEST_P(DisplayDepth, ReportsItsCapabilities)
{
    const DepthCase& c = GetParam();
    // Replaces the 64 by 48 display from SetUp, so the resolution checked below comes from this
    // call.
    platform::gdi::initDisplay(640, 480, c.depth);
    HDC screen = platform::gdi::createWindowDC(0, 0, {RECT{0, 0, 640, 480}});
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), c.bitsPixel);
    // Bits and planes multiply to the depth, so with bitsPixel equal to the depth in all three
    // cases there is a single plane, even at 4 bits.
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES), c.depth);
    EXPECT_EQ(GetDeviceCaps(screen, NUMCOLORS), c.numColours);
    EXPECT_EQ(GetDeviceCaps(screen, SIZEPALETTE), c.sizePalette);
    EXPECT_EQ((GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) != 0, c.paletteCap);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 640);
    EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 480);
    std::array<PALETTEENTRY, 20> entries{};
    // Displays without a palette return 0 entries, and the 8-bit one fills all 20.
    EXPECT_EQ(GetSystemPaletteEntries(screen, 0, 20, entries.data()), c.systemEntries);
    platform::gdi::releaseWindowDC(screen);
}

INSTANTIATE_TEST_SUITE_P(Depths, DisplayDepth,
                         ::testing::Values(DepthCase{24, 24, -1, 0, false, 0}, DepthCase{8, 8, 20, 256, true, 20},
                                           DepthCase{4, 4, 16, 0, false, 0}),
                         [](const auto& info) { return "Depth" + std::to_string(info.param.depth); });

// Fills a one-pixel colour bitmap with the brush colour and reads back what reached it.
COLORREF painted(COLORREF colour)
{
    // The bitmap is made for the display as it is now, so a test has to set the depth, and realise
    // any palette, before calling this.
    MemoryCanvas canvas(colourBitmap(1, 1));
    canvas.fill(colour);
    return canvas.at(0, 0);
}

struct NearestCase {
    int depth;
    COLORREF asked;
    COLORREF shown;
};

class NearestColour : public GdiTest, public ::testing::WithParamInterface<NearestCase> { };

TEST_P(NearestColour, ColoursReachTheSurfaceAsTheNearestTheDisplayHas)
{
    platform::gdi::initDisplay(8, 8, GetParam().depth);
    EXPECT_EQ(painted(GetParam().asked), GetParam().shown);
}

// RGB(190, 218, 190) tells the depths apart: 8 bits have a static colour 2 away in each channel,
// while 4 bits fall back to light grey. RGB(255, 128, 0) is a tie at 4 bits, 127 away in one
// channel from both RGB(128, 128, 0) and RGB(255, 255, 0), and the darker one is expected.
INSTANTIATE_TEST_SUITE_P(Depths, NearestColour,
                         ::testing::Values(NearestCase{24, RGB(1, 2, 3), RGB(1, 2, 3)},
                                           NearestCase{8, RGB(250, 5, 5), RGB(255, 0, 0)},
                                           NearestCase{8, RGB(190, 218, 190), RGB(192, 220, 192)},
                                           NearestCase{8, RGB(100, 100, 100), RGB(128, 128, 128)},
                                           NearestCase{8, RGB(0, 0, 0), RGB(0, 0, 0)},
                                           NearestCase{4, RGB(190, 218, 190), RGB(192, 192, 192)},
                                           NearestCase{4, RGB(255, 128, 0), RGB(128, 128, 0)},
                                           NearestCase{4, RGB(20, 20, 200), RGB(0, 0, 255)},
                                           NearestCase{4, RGB(255, 255, 250), RGB(255, 255, 255)}),
                         [](const auto& info) {
                             // Six hexadecimal digits and the terminator.
                             char asked[7];
                             std::snprintf(asked, sizeof asked, "%02X%02X%02X", GetRValue(info.param.asked),
                                           GetGValue(info.param.asked), GetBValue(info.param.asked));
                             // The depth is needed in the name because the same colour is asked at
                             // two depths. RGB(250, 5, 5) at 8 bits gives Depth8_FA0505.
                             return "Depth" + std::to_string(info.param.depth) + "_" + asked;
                         });

HPALETTE paletteOf(std::initializer_list<PALETTEENTRY> colours)
{
    // LOGPALETTE declares room for one entry only, so the block is sized by hand: a 4-byte header
    // and 4 bytes per colour. Four colours take 20 bytes, and an empty list leaves just the
    // header.
    std::vector<std::uint8_t> block(4 + 4 * colours.size());
    auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
    // CreatePalette refuses other versions, as the test of bad palettes shows with 0x200.
    logical->palVersion = 0x300;
    logical->palNumEntries = static_cast<WORD>(colours.size());
    std::copy(colours.begin(), colours.end(), logical->palPalEntry);
    return CreatePalette(logical);
}

using Palettes = GdiTest;

TEST_F(Palettes, RealisedColoursBecomeExactAndOthersMapToTheNearest)
{
    platform::gdi::initDisplay(8, 8, 8);
    HDC screen = platform::gdi::createWindowDC(0, 0, {});
    HPALETTE palette = paletteOf({{0, 0, 0, 0}, {17, 34, 51, 0}, {255, 255, 255, 0}, {200, 100, 50, 0}});
    // Shows that the colour is not on the display beforehand, so the exact match further down is
    // the work of RealizePalette.
    EXPECT_NE(painted(RGB(17, 34, 51)), RGB(17, 34, 51));
    HPALETTE previous = SelectPalette(screen, palette, FALSE);
    EXPECT_TRUE(previous) << "a fresh context holds the default palette";
    // Black and white are static colours; the other two take free entries.
    EXPECT_EQ(RealizePalette(screen), 2u);
    // Both colours are in the system palette by now, so no entry has to change.
    EXPECT_EQ(RealizePalette(screen), 0u) << "realising again changes nothing";
    EXPECT_EQ(painted(RGB(17, 34, 51)), RGB(17, 34, 51));
    // Two, one and two steps away from the realised RGB(200, 100, 50), which makes that entry the
    // nearest.
    EXPECT_EQ(painted(RGB(198, 101, 52)), RGB(200, 100, 50));

    std::array<PALETTEENTRY, 24> entries{};
    ASSERT_EQ(GetSystemPaletteEntries(screen, 0, 24, entries.data()), 24u);
    // The static colours fill entries 0 to 19 with white last, so the first colour that needed a
    // place is found at entry 20.
    EXPECT_EQ((std::array<int, 3>{entries[19].peRed, entries[19].peGreen, entries[19].peBlue}),
              (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ((std::array<int, 3>{entries[20].peRed, entries[20].peGreen, entries[20].peBlue}),
              (std::array<int, 3>{17, 34, 51}));
    // Only entries 250 to 255 remain of the 24 asked for, so the count is cut to 6.
    EXPECT_EQ(GetSystemPaletteEntries(screen, 250, 24, entries.data()), 6u);
    // Without a buffer the call reports the size of the whole palette.
    EXPECT_EQ(GetSystemPaletteEntries(screen, 0, 0, nullptr), 256u);

    // Deletion is refused while a context holds the palette, and succeeds once the previous one is
    // selected again.
    EXPECT_FALSE(DeleteObject(palette)) << "still selected";
    SelectPalette(screen, previous, FALSE);
    EXPECT_TRUE(DeleteObject(palette));
    platform::gdi::releaseWindowDC(screen);
}

TEST_F(Palettes, FreeEntriesRunOutAfterTwoHundredAndThirtySix)
{
    platform::gdi::initDisplay(8, 8, 8);
    std::vector<std::uint8_t> block(4 + 4 * 256);
    auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = 256;
    // All 256 colours differ from one another and from the static ones, so each needs an entry of
    // its own.
    for (int i = 0; i < 256; ++i)
        logical->palPalEntry[i] = PALETTEENTRY{static_cast<BYTE>(i), 1, 1, 0};
    HPALETTE palette = CreatePalette(logical);
    HDC screen = platform::gdi::createWindowDC(0, 0, {});
    HPALETTE previous = SelectPalette(screen, palette, FALSE);
    // The 20 static colours leave 256 - 20 = 236 free entries. They are handed out in the order of
    // the logical palette, so reds 0 to 235 become exact and 236 is the first to go without.
    EXPECT_EQ(RealizePalette(screen), 236u);
    EXPECT_EQ(painted(RGB(235, 1, 1)), RGB(235, 1, 1));
    EXPECT_NE(painted(RGB(236, 1, 1)), RGB(236, 1, 1));
    SelectPalette(screen, previous, FALSE);
    DeleteObject(palette);
    platform::gdi::releaseWindowDC(screen);
}

TEST_F(Palettes, NoPaletteDeviceRealisesNothingButPalettesStillExist)
{
    for (int depth : {24, 4}) {
        platform::gdi::initDisplay(8, 8, depth);
        HDC screen = platform::gdi::createWindowDC(0, 0, {});
        HPALETTE empty = paletteOf({});
        ASSERT_TRUE(empty) << "a palette of no entries is valid";
        HPALETTE previous = SelectPalette(screen, empty, FALSE);
        EXPECT_EQ(RealizePalette(screen), 0u);
        // Starts at a value other than zero, so that the count of 0 is known to have been written.
        WORD count = 99;
        // For a palette GetObject delivers just the number of entries, a WORD of 2 bytes.
        EXPECT_EQ(GetObject(empty, sizeof count, &count), 2);
        EXPECT_EQ(count, 0);
        SelectPalette(screen, previous, FALSE);
        DeleteObject(empty);
        platform::gdi::releaseWindowDC(screen);
    }
}

TEST_F(Palettes, BadPalettesAreRefused)
{
    // Apart from the version this is a well-formed palette of one entry, so the version alone
    // causes the refusal.
    LOGPALETTE wrongVersion{0x200, 1, {{1, 1, 1, 0}}};
    EXPECT_FALSE(CreatePalette(&wrongVersion));
    EXPECT_FALSE(CreatePalette(nullptr));
    HDC dc = CreateCompatibleDC(HDC());
    // Each of the two calls has one bad argument: first the palette, then the context.
    EXPECT_FALSE(SelectPalette(dc, HPALETTE(), FALSE));
    EXPECT_FALSE(SelectPalette(HDC(), HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE));
    DeleteDC(dc);
}

TEST_F(Palettes, MonochromeSourceColoursAreMappedAtFourBits)
{
    platform::gdi::initDisplay(8, 8, 4);
    MemoryCanvas dest(colourBitmap(2, 1));
    MemoryCanvas source(monoBitmap(2, 1));
    // Sets the right pixel to 1 and relies on the left one starting as 0.
    platform::gdi::setBitAt(platform::gdi::monoRow(surfaceOf(source.bitmap), 0), 1, true);
    SetTextColor(dest.dc, RGB(250, 10, 10));
    SetBkColor(dest.dc, RGB(10, 10, 120));
    // Copying from monochrome to colour turns 0 bits into the text colour and 1 bits into the
    // background colour. Both are then mapped to the nearest of the 16 colours, so RGB(250, 10,
    // 10) arrives as pure red and RGB(10, 10, 120) as dark blue.
    BitBlt(dest.dc, 0, 0, 2, 1, source.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(dest.at(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(dest.at(1, 0), RGB(0, 0, 128));
}

} // namespace
