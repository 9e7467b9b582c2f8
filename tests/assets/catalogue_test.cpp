// The catalogue's tables: ids, text blocks, the logo choice and rebuilding.
#include "assets/catalogue.h"
#include "assets/loader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

// The parameter is the loader's low-colour flag, so each TEST_P here runs once with 0 and once
// with 1.
class CatalogueTest : public ::testing::TestWithParam<std::int16_t> {
protected:
    void SetUp() override
    {
        // Must be set before the build, which picks the logo's name by it.
        loader.lowColour = GetParam();
        buildCatalogue();
    }
};

TEST_P(CatalogueTest, EveryPartIdOnceInTheTableAndOnceAmongThePieces)
{
    ASSERT_EQ(PartTable.count, 12);
    ASSERT_EQ(SchematicTable.count, 17);
    // Multisets keep duplicates, so an id entered twice counts 2 where a plain set would hide it.
    std::multiset<int> recordIds, pieceIds;
    for (int i = 0; i < PartTable.count; ++i)
        recordIds.insert(PartTable.parts[i].partId);
    for (int i = 0; i < SchematicTable.count; ++i)
        if (SchematicTable.pieces[i].partId != -1)
            pieceIds.insert(SchematicTable.pieces[i].partId);
    for (int id = 0; id < 12; ++id) {
        EXPECT_EQ(recordIds.count(id), 1u) << "part id " << id;
        EXPECT_EQ(pieceIds.count(id), 1u) << "part id " << id;
    }
    // With ids 0 to 11 found once each, a size of 12 rules out any id outside that range.
    EXPECT_EQ(recordIds.size(), 12u);
    EXPECT_EQ(pieceIds.size(), 12u);
}

TEST_P(CatalogueTest, EmptySlotsAndDecorativePiecesHoldMinusOne)
{
    // The slots past the 17 used ones must also read as belonging to no part.
    for (int i = 17; i < pieceCapacity; ++i)
        EXPECT_EQ(SchematicTable.pieces[i].partId, -1) << "slot " << i;
    int decorative = 0;
    for (int i = 0; i < SchematicTable.count; ++i)
        decorative += SchematicTable.pieces[i].partId == -1;
    // 17 pieces less the 12 that carry a part id.
    EXPECT_EQ(decorative, 5);
}

TEST_P(CatalogueTest, TextBlocksLieBackToBackUpToTheGeneralTexts)
{
    // Walks the parts in table order, adding each one's general and detail text counts to get
    // where the next must start. The first block starts at 33 and the next at 36, so the first
    // part has 3 texts; the last must end at 130, where the general texts begin.
    std::int16_t expected = 33;
    for (int i = 0; i < PartTable.count; ++i) {
        const PartRecord& part = PartTable.parts[i];
        EXPECT_EQ(part.textBase, expected) << part.stem;
        expected = static_cast<std::int16_t>(expected + part.generalTextCount + part.detailTextCount);
    }
    EXPECT_EQ(expected, 130);
    EXPECT_EQ(generalTextBase, 130);
}

TEST_P(CatalogueTest, SlotTwentyThreeNamesTheLogoForTheDisplay)
{
    EXPECT_STREQ(DecorationTable[slotLogo].name, GetParam() ? "logo16" : "logo");
    EXPECT_STREQ(DecorationTable[slotButton].name, "button");
    EXPECT_STREQ(DecorationTable[slotHole].name, "hole");
}

TEST_P(CatalogueTest, BuildingTwiceGivesTheSameTables)
{
    // Copies of the first build are compared byte by byte with the second. A build that appended
    // instead of overwriting would also show in the counts, as 24 parts and 34 pieces.
    PartCatalogue parts = PartTable;
    SchematicCatalogue pieces = SchematicTable;
    DecorationTile tiles[decorationSlots];
    std::memcpy(tiles, DecorationTable, sizeof tiles);
    buildCatalogue();
    EXPECT_EQ(std::memcmp(&parts, &PartTable, sizeof parts), 0);
    EXPECT_EQ(std::memcmp(&pieces, &SchematicTable, sizeof pieces), 0);
    EXPECT_EQ(std::memcmp(tiles, DecorationTable, sizeof tiles), 0);
    EXPECT_EQ(PartTable.count, 12);
    EXPECT_EQ(SchematicTable.count, 17);
}

INSTANTIATE_TEST_SUITE_P(Displays, CatalogueTest, ::testing::Values<std::int16_t>(0, 1),
                         [](const auto& info) { return info.param ? "LowColour" : "FullColour"; });

// The place in the table and the part id are separate numbers: the hand stands at position 3 but
// has id 7.
struct PartRow {
    int position;
    int partId;
    const char* stem;
    int frameCount, bounce, stillViews, centreEachFrame, frameDelay, textBase;
};

TEST(CatalogueRecords, HoldTheAnimationSettingsOfEachKindOfPart)
{
    // Set here because this test has no fixture, and an earlier parameterised test may have left
    // the flag at 1.
    loader.lowColour = 0;
    buildCatalogue();
    // The still parts have a few frames, each centred, with a delay of 20; the flex parts have 20
    // frames that bounce, with a delay of 2. The chip is a still part that bounces.
    const PartRow rows[] = {
        {0, 0, "skull", 3, 0, 1, 1, 20, 33},  {1, 1, "chip", 4, 1, 1, 1, 20, 36},
        {3, 7, "hand", 3, 0, 1, 1, 20, 56},   {4, 3, "armflx", 20, 1, 0, 0, 2, 61},
        {8, 9, "legflx", 20, 1, 0, 0, 2, 92}, {11, 11, "pelvs", 3, 0, 1, 1, 20, 125},
    };
    for (const PartRow& row : rows) {
        const PartRecord& part = PartTable.parts[row.position];
        SCOPED_TRACE(row.stem);
        EXPECT_EQ(part.partId, row.partId);
        EXPECT_STREQ(part.stem, row.stem);
        EXPECT_EQ(part.frameCount, row.frameCount);
        EXPECT_EQ(part.bounce, row.bounce);
        EXPECT_EQ(part.stillViews, row.stillViews);
        EXPECT_EQ(part.centreEachFrame, row.centreEachFrame);
        EXPECT_EQ(part.frameDelay, row.frameDelay);
        EXPECT_EQ(part.textBase, row.textBase);
        // Building fills in only the descriptions; sizes and bitmaps stay empty until the loader
        // runs.
        EXPECT_EQ(part.maxWidth, 0);
        EXPECT_FALSE(part.frames[0].image);
    }
}

TEST(CatalogueRecords, TheBodyCylinderIsOneResourceAtTwoPlaces)
{
    buildCatalogue();
    EXPECT_STREQ(SchematicTable.pieces[4].name, "sbodycyl");
    EXPECT_STREQ(SchematicTable.pieces[5].name, "sbodycyl");
    EXPECT_NE(SchematicTable.pieces[4].x, SchematicTable.pieces[5].x);
}

TEST(LegflxOffsets, RunFromNineteenDownAndBack)
{
    fillLegflxOffsets();
    // One value per frame: up from 19 to 30, down to 0 at frame 7, then up to 15 and off to 9.
    const std::int16_t expected[legflxFrames] = {19, 25, 30, 30, 28, 28, 9,  0,  3,  15,
                                                 15, 15, 15, 15, 15, 15, 15, 14, 12, 9};
    for (int i = 0; i < legflxFrames; ++i)
        EXPECT_EQ(legflxOffsets[i], expected[i]) << "frame " << i;
}

} // namespace
