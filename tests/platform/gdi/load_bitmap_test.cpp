// LoadBitmap from the fixture module: two-colour pictures as monochrome by brightness, other
// depths and both header kinds in screen colours, and the ways a load fails.
#include "gdi_test_support.h"

#include "platform/kernel.h"

const platform::ResourceModule& gdiFixtureResources();

using namespace gditest;

namespace {

// Registers the module at each use, so a test that loads several times relies on every handle
// naming the same resources.
HINSTANCE fixtures() { return platform::registerModule(gdiFixtureResources(), "GDIFIXTURE"); }

class LoadingBitmaps : public GdiTest {
protected:
    // Overrides the base version, so it has to call it by hand to keep the fault reset and the
    // check for leaked drawing objects.
    void TearDown() override
    {
        EXPECT_EQ(platform::liveObjects(platform::ObjectKind::Resource), resourcesAtStart_) << "resource left loaded";
        GdiTest::TearDown();
    }

private:
    // Read while the fixture is constructed, before SetUp and the test body run.
    int resourcesAtStart_ = platform::liveObjects(platform::ObjectKind::Resource);
};

// The rows use the letters of picture(): '#' for black and '.' for white.
struct MonoCase {
    const char* name;
    std::vector<std::string> rows;
};

class TwoColourResource : public LoadingBitmaps, public ::testing::WithParamInterface<MonoCase> { };

TEST_P(TwoColourResource, LoadsAsMonochromeWithOneForColoursNearerWhite)
{
    HBITMAP bitmap = LoadBitmap(fixtures(), GetParam().name);
    ASSERT_TRUE(bitmap);
    BITMAP record{};
    GetObject(bitmap, sizeof record, &record);
    // A colour bitmap holding only black and white would give the same picture, so the depth is
    // checked separately.
    EXPECT_EQ(record.bmBitsPixel, 1);
    EXPECT_EQ(picture(bitmap), GetParam().rows);
    DeleteObject(bitmap);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TwoColourResource,
                         ::testing::Values(MonoCase{"LightDark", {".##..#.##", "#..##.#.."}},
                                           MonoCase{"FourTwo", {"#.#", "..#"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows run from the top down, and each holds its pixels from left to right.
struct ColourCase {
    const char* name;
    std::vector<std::vector<COLORREF>> rows;
};

class ColourResource : public LoadingBitmaps, public ::testing::WithParamInterface<ColourCase> { };

TEST_P(ColourResource, LoadsInScreenColours)
{
    HBITMAP bitmap = LoadBitmap(fixtures(), GetParam().name);
    ASSERT_TRUE(bitmap);
    const auto& rows = GetParam().rows;
    // Compares the pixels listed in the case and does not check the bitmap's size.
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            EXPECT_EQ(pixelAt(bitmap, int(x), int(y)), rows[y][x]) << x << "," << y;
    DeleteObject(bitmap);
}

constexpr COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
constexpr COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ColourResource,
    ::testing::Values(ColourCase{"Colour4",
                                 {{red, green, blue, white}, {RGB(128, 128, 128), black, RGB(200, 100, 50), red}}},
                      ColourCase{"Core8", {{red, green}, {blue, RGB(255, 255, 7)}}},
                      ColourCase{"Colour24", {{red, RGB(17, 34, 51), white}, {blue, green, black}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingBitmaps, OnAPaletteDisplayColoursComeThroughTheRealisedPalette)
{
    // Replaces the 24-bit display from SetUp, and has to come before the load because the bitmap
    // takes the colours of the current display.
    platform::gdi::initDisplay(8, 8, 8);
    HBITMAP before = LoadBitmap(fixtures(), "Colour24");
    // The picture holds RGB(17, 34, 51) here. By squared distance black is 4046 away and dark blue
    // RGB(0, 0, 128) is 7374.
    EXPECT_EQ(pixelAt(before, 1, 0), black) << "the nearest static colour";

    // Four bytes for the version and entry count, and four for the single entry.
    std::vector<std::uint8_t> block(4 + 4);
    auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
    *logical = LOGPALETTE{0x300, 1, {{17, 34, 51, 0}}};
    HPALETTE palette = CreatePalette(logical);
    HDC screen = platform::gdi::createWindowDC(0, 0, {});
    HPALETTE previous = SelectPalette(screen, palette, FALSE);
    RealizePalette(screen);
    // Loaded again after the palette is realised, when the display holds the exact colour.
    HBITMAP after = LoadBitmap(fixtures(), "Colour24");
    EXPECT_EQ(pixelAt(after, 1, 0), RGB(17, 34, 51));
    EXPECT_EQ(pixelAt(after, 0, 0), red);

    // A palette that is still selected cannot be deleted, so the old one goes back first.
    SelectPalette(screen, previous, FALSE);
    DeleteObject(palette);
    platform::gdi::releaseWindowDC(screen);
    DeleteObject(before);
    DeleteObject(after);
}

TEST_F(LoadingBitmaps, NamesMatchWithoutRegardToCase)
{
    HBITMAP bitmap = LoadBitmap(fixtures(), "cOLOUR4");
    EXPECT_TRUE(bitmap);
    DeleteObject(bitmap);
}

// Each load lacks one thing: the name, the type, the module, the visible resource, the bitmap or
// the resource object. The leak checks in the two TearDown methods show that nothing stays behind.
TEST_F(LoadingBitmaps, FailsWithoutLeavingAnythingBehind)
{
    EXPECT_FALSE(LoadBitmap(fixtures(), "Missing"));
    EXPECT_FALSE(LoadBitmap(fixtures(), "NotABitmap")) << "a resource of another type";
    EXPECT_FALSE(LoadBitmap(HINSTANCE(), "Colour4"));
    platform::hideResource("colour4");
    EXPECT_FALSE(LoadBitmap(fixtures(), "Colour4"));
    // Resets the hidden name before creation failures are injected in its place.
    platform::clearFaults();
    platform::failCreation(platform::ObjectKind::Bitmap, 1);
    EXPECT_FALSE(LoadBitmap(fixtures(), "Colour4"));
    platform::failCreation(platform::ObjectKind::Resource, 1);
    EXPECT_FALSE(LoadBitmap(fixtures(), "Colour4"));
}

} // namespace
