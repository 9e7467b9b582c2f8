// The shared palette: the device's system entries first, then the catalogue's new colours
// in the order the scan meets them, never more than 256; and the display probe.
#include "assets/bitmap_resource.h"
#include "assets/loader.h"
#include "core/handle_table.h"
#include "gdi/palette.h"
#include "program/program.h"
#include "support/show_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

bool sameColour(const PALETTEENTRY& a, const PALETTEENTRY& b)
{
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

// Every colour-table entry in scan order: tiles by slot, then every frame of every part.
std::vector<PALETTEENTRY> scannedColours()
{
    std::vector<std::string> names;
    for (const DecorationTile& tile : DecorationTable)
        names.emplace_back(tile.name);
    for (int p = 0; p < PartTable.count; ++p)
        for (int i = 0; i < PartTable.parts[p].frameCount; ++i)
            names.push_back(PartTable.parts[p].stem + std::string(i < 10 ? "0" : "") + std::to_string(i));
    std::vector<PALETTEENTRY> colours;
    for (const std::string& name : names) {
        HGLOBAL resource = LoadResource(appInstance, FindResource(appInstance, name.c_str(), RT_BITMAP));
        const auto* data = static_cast<const BYTE*>(LockResource(resource));
        EXPECT_TRUE(data) << name;
        if (!data)
            continue;
        BitmapResourceInfo info;
        readBitmapInfo(data, info);
        for (int k = 0; k < std::min<int>(bitmapColourCount(info.header), 256); ++k)
            colours.push_back({info.colours[k].rgbRed, info.colours[k].rgbGreen, info.colours[k].rgbBlue, 0});
        GlobalUnlock(resource);
        FreeResource(resource);
    }
    return colours;
}

std::vector<PALETTEENTRY> paletteEntries()
{
    auto* palette =
        platform::handles().get<platform::gdi::PaletteObject>(loader.Palette.value(), platform::ObjectKind::Palette);
    return palette ? palette->entries : std::vector<PALETTEENTRY>{};
}

class PaletteTest : public ::testing::TestWithParam<int> { };

TEST_P(PaletteTest, HoldsTheSystemEntriesThenNewColoursInFirstSeenOrder)
{
    ShowFixture layer(640, 480, GetParam());
    layer.startAssets();
    ASSERT_TRUE(loader.Palette);
    PALETTEENTRY system[20]{};
    const UINT systemCount = GetSystemPaletteEntries(layer.screen, 0, 20, system);
    EXPECT_EQ(systemCount, GetParam() == 8 ? 20u : 0u);

    const std::vector<PALETTEENTRY> entries = paletteEntries();
    ASSERT_LE(entries.size(), 256u);
    ASSERT_GE(entries.size(), systemCount);
    for (UINT i = 0; i < systemCount; ++i)
        EXPECT_TRUE(sameColour(entries[i], system[i])) << "system entry " << i;

    // Walking the scanned colours must meet the new entries one after another, each the
    // first colour not yet in the palette, until the palette is full.
    const std::vector<PALETTEENTRY> scanned = scannedColours();
    std::size_t next = systemCount;
    for (const PALETTEENTRY& colour : scanned) {
        const auto known = std::find_if(entries.begin(), entries.begin() + static_cast<long>(next),
                                        [&](const PALETTEENTRY& e) { return sameColour(e, colour); });
        if (known != entries.begin() + static_cast<long>(next))
            continue;
        if (next == 256)
            break;
        ASSERT_LT(next, entries.size());
        EXPECT_TRUE(sameColour(entries[next], colour)) << "entry " << next;
        EXPECT_EQ(entries[next].peFlags, 0);
        ++next;
    }
    EXPECT_EQ(next, entries.size());
}

INSTANTIATE_TEST_SUITE_P(Depths, PaletteTest, ::testing::Values(24, 8, 4),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

// An 8-bit 1 x 1 DIB resource whose colour table holds exactly these colours.
std::vector<unsigned char> dibWithColours(const std::vector<PALETTEENTRY>& colours)
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = 1;
    header.biHeight = 1;
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biClrUsed = static_cast<DWORD>(colours.size());
    std::vector<unsigned char> data(sizeof header);
    std::memcpy(data.data(), &header, sizeof header);
    for (const PALETTEENTRY& c : colours)
        data.insert(data.end(), {c.peBlue, c.peGreen, c.peRed, 0});
    data.insert(data.end(), 4, 0);
    return data;
}

std::vector<PALETTEENTRY> colourRun(int count, BYTE blue, BYTE salt)
{
    std::vector<PALETTEENTRY> colours;
    for (int k = 0; k < count; ++k)
        colours.push_back({static_cast<BYTE>(k), static_cast<BYTE>(k ^ salt), blue, 0});
    return colours;
}

// Three tiles of the catalogue with overlapping colour tables that hold more colours than a
// palette can: 15 distinct in the first (one repeated), 16 old and 240 new in the second,
// 256 new in the third.
struct CrowdedTiles {
    CrowdedTiles()
    {
        std::vector<PALETTEENTRY> first = colourRun(15, 7, 0);
        first.insert(first.begin() + 5, first[2]);
        std::vector<PALETTEENTRY> second = first;
        const std::vector<PALETTEENTRY> fresh = colourRun(240, 200, 0x55);
        second.insert(second.end(), fresh.begin(), fresh.end());
        button = dibWithColours(first);
        luppipe = dibWithColours(second);
        const std::vector<PALETTEENTRY> third = colourRun(256, 99, 0x0F);
        ldnpipe = dibWithColours(third);
        scanOrder = first;
        scanOrder.insert(scanOrder.end(), second.begin(), second.end());
        scanOrder.insert(scanOrder.end(), third.begin(), third.end());
        orderWithoutLuppipe = first;
        orderWithoutLuppipe.insert(orderWithoutLuppipe.end(), third.begin(), third.end());
    }
    std::vector<unsigned char> button, luppipe, ldnpipe;
    std::vector<PALETTEENTRY> scanOrder;
    std::vector<PALETTEENTRY> orderWithoutLuppipe;

    const platform::ResourceModule& module() const
    {
        static const platform::ResourceEntry entries[] = {
            {{nullptr, 2}, {"BUTTON", 0}, button.data(), button.size()},
            {{nullptr, 2}, {"LUPPIPE", 0}, luppipe.data(), luppipe.size()},
            {{nullptr, 2}, {"LDNPIPE", 0}, ldnpipe.data(), ldnpipe.size()},
        };
        static const platform::ResourceModule tiles{entries, std::size(entries)};
        return tiles;
    }
};

// The palette the scan makes of these colours on a true-colour screen: each colour once, in the
// order first met, until it is full.
std::vector<PALETTEENTRY> firstSeen(const std::vector<PALETTEENTRY>& order, std::vector<PALETTEENTRY> palette = {})
{
    for (const PALETTEENTRY& colour : order)
        if (palette.size() < 256 &&
            std::none_of(palette.begin(), palette.end(), [&](const PALETTEENTRY& e) { return sameColour(e, colour); }))
            palette.push_back(colour);
    return palette;
}

void expectPalette(const std::vector<PALETTEENTRY>& expected)
{
    const std::vector<PALETTEENTRY> actual = paletteEntries();
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_TRUE(sameColour(actual[i], expected[i])) << "entry " << i;
}

class CrowdedPaletteTest : public ::testing::TestWithParam<int> { };

TEST_P(CrowdedPaletteTest, KeepsTheFirstSeenColoursAndDropsTheRest)
{
    static const CrowdedTiles tiles;
    ShowFixture layer(64, 48, GetParam());
    appInstance = platform::registerModule(tiles.module(), "CROWDEDPALETTE");
    loader.lowColour = 0;
    buildCatalogue();
    buildPalette(layer.screen);

    std::vector<PALETTEENTRY> system(20);
    system.resize(GetSystemPaletteEntries(layer.screen, 0, 20, system.data()));
    const std::vector<PALETTEENTRY> expected = firstSeen(tiles.scanOrder, system);
    ASSERT_EQ(expected.size(), 256u);
    expectPalette(expected);
    EXPECT_EQ(loader.resourcesFailed, 0) << "missing bitmaps are skipped silently";
    DeleteObject(loader.Palette);
    loader.Palette = HPALETTE{};
}

INSTANTIATE_TEST_SUITE_P(Depths, CrowdedPaletteTest, ::testing::Values(24, 8),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

// The second tile holds 240 colours that no other has: hidden, it leaves them out, and the
// third tile's colours take the places they had.
TEST(PaletteTest, AHiddenBitmapAddsNoColoursAndRaisesNothing)
{
    static const CrowdedTiles tiles;
    ShowFixture layer(64, 48, 24);
    appInstance = platform::registerModule(tiles.module(), "HIDDENTILE");
    platform::hideResource("luppipe");
    loader.lowColour = 0;
    buildCatalogue();
    buildPalette(layer.screen);
    ASSERT_TRUE(loader.Palette);
    EXPECT_EQ(loader.resourcesFailed, 0);
    const std::vector<PALETTEENTRY> expected = firstSeen(tiles.orderWithoutLuppipe);
    ASSERT_FALSE(sameColour(expected[15], firstSeen(tiles.scanOrder)[15])) << "the hidden tile must matter";
    expectPalette(expected);
}

TEST(ProbeDisplay, CountsSixteenColoursOrFewerAsLowColour)
{
    for (int depth : {24, 8, 4}) {
        ShowFixture layer(640, 480, depth);
        probeDisplay(layer.screen);
        EXPECT_EQ(loader.lowColour, depth == 4 ? 1 : 0) << "depth " << depth;
    }
}

} // namespace
