// The shared palette: the device's system entries first, then the catalogue's new colours
// in the order the scan meets them, never more than 256; and the display probe.
#include "assets/bitmap_resource.h"
#include "assets/show_fixture.h"
#include "core/handle_table.h"
#include "gdi/palette.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    auto* palette = platform::handles().get<platform::gdi::PaletteObject>(Palette.value(), platform::ObjectKind::Palette);
    return palette ? palette->entries : std::vector<PALETTEENTRY>{};
}

class PaletteTest : public ::testing::TestWithParam<int> {};

TEST_P(PaletteTest, HoldsTheSystemEntriesThenNewColoursInFirstSeenOrder)
{
    ShowFixture layer(640, 480, GetParam());
    layer.startAssets();
    ASSERT_TRUE(Palette);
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
    EXPECT_EQ(entries.size(), 256u) << "the catalogue has more colours than a palette holds";
}

INSTANTIATE_TEST_SUITE_P(Depths, PaletteTest, ::testing::Values(24, 8, 4),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

TEST(PaletteTest, AHiddenBitmapAddsNoColoursAndRaisesNothing)
{
    ShowFixture layer(640, 480, 24);
    platform::hideResource("title");
    layer.startAssets();
    EXPECT_TRUE(Palette);
    EXPECT_EQ(resourcesFailed, 0);
}

TEST(ProbeDisplay, CountsSixteenColoursOrFewerAsLowColour)
{
    for (int depth : {24, 8, 4}) {
        ShowFixture layer(640, 480, depth);
        probeDisplay(layer.screen);
        EXPECT_EQ(lowColour, depth == 4 ? 1 : 0) << "depth " << depth;
    }
}

} // namespace
