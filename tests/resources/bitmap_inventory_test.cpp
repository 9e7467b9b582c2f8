// Every bitmap the show, the about box and the warning screen load: name, size, depth, header
// kind and colour count; the masks exactly where the frame drawing looks for them; the colour
// budget of the shared palette.
#include "resource_bytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

namespace {

using restest::Dib;
using restest::loadDib;
using restest::resourceBytes;

// One expected bitmap. `depth` is in bits per pixel; `headerSize` tells the header kinds apart, 40
// bytes for BITMAPINFOHEADER and 12 for the older BITMAPCOREHEADER. `name` serves both as resource
// name and as test name.
struct BitmapCase {
    std::string name;
    std::uint32_t width, height, depth, headerSize;
};

// Appends the frame number as at least two digits, so "skull" and 1 give "skull01". The zero
// padding matters because the resources are looked up by exactly this name.
std::string frameName(const char* stem, int frame)
{
    char name[40];
    std::snprintf(name, sizeof name, "%s%02d", stem, frame);
    return name;
}

// The position in `sizes` is the frame number: the second pair of "skull", 116 by 120, belongs to
// skull01.
struct StillPart {
    const char* stem;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes;
};

// The stems "armflx" and "legflx" are left out because their 20 frames are checked against bounds
// in FlexFrames. A frame added to the resources needs its size added here to be checked exactly.
const std::vector<StillPart> stillParts = {
    {"skull", {{77, 127}, {116, 120}, {114, 116}}}, {"chip", {{112, 87}, {102, 111}, {77, 138}, {59, 156}}},
    {"uarm", {{49, 127}, {62, 126}, {31, 128}}},    {"hand", {{125, 81}, {130, 91}, {125, 87}}},
    {"thigh", {{46, 133}, {45, 136}, {49, 133}}},   {"calf", {{220, 99}, {221, 97}, {228, 90}}},
    {"foot", {{141, 97}, {144, 101}, {147, 111}}},  {"torso", {{148, 137}, {99, 135}, {143, 132}}},
    {"larm", {{169, 53}, {164, 55}, {163, 62}}},    {"pelvs", {{104, 116}, {108, 117}, {103, 114}}},
};

// Shared by the mask test and the colour budget, so a new slot is held to both: it must be listed
// in `maskedSlots` exactly when it has a mask, and its colours count towards the palette.
const char* const decorationSlots[] = {"button",  "luppipe", "ldnpipe", "ruppipe",  "rdnpipe", "trtpipe",
                                       "tlfpipe", "brtpipe", "blfpipe", "vertline", "horline", "ltri",
                                       "rtri",    "title",   "ulcorn",  "urcorn",   "blcorn",  "brcorn",
                                       "top",     "bottom",  "left",    "right",    "hole",    "logo"};
const std::set<std::string> maskedSlots = {"luppipe", "ldnpipe", "ruppipe", "rdnpipe", "trtpipe",
                                           "tlfpipe", "brtpipe", "blfpipe", "ltri",    "rtri"};

// Builds the list of exact expectations in three steps: the still parts expanded to frame names,
// three chosen arm frames, then the single tiles and figure pieces.
std::vector<BitmapCase> fixedBitmaps()
{
    std::vector<BitmapCase> cases;
    for (const StillPart& part : stillParts)
        for (std::size_t i = 0; i < part.sizes.size(); ++i)
            cases.push_back({frameName(part.stem, int(i)), part.sizes[i].first, part.sizes[i].second, 4, 40});
    // These frames pin the limits FlexFrames expects of the arm: frame 0 has its greatest height,
    // 166, and frame 8 its greatest width, 191.
    cases.push_back({"armflx00", 59, 166, 4, 40});
    cases.push_back({"armflx08", 191, 114, 4, 40});
    cases.push_back({"armflx19", 155, 118, 4, 40});
    // Two masks stand apart from the rest: "mltri" and "mrtri" have 8 bits per pixel, and "mrtri"
    // also has the 12-byte header, so the decoder has to cope with both header kinds.
    const BitmapCase tiles[] = {
        {"button", 24, 24, 4, 40},    {"luppipe", 33, 10, 4, 40},    {"ldnpipe", 33, 10, 4, 40},
        {"ruppipe", 33, 10, 4, 40},   {"rdnpipe", 33, 10, 4, 40},    {"trtpipe", 10, 33, 4, 40},
        {"tlfpipe", 10, 33, 4, 40},   {"brtpipe", 10, 33, 4, 40},    {"blfpipe", 10, 33, 4, 40},
        {"vertline", 16, 4, 4, 40},   {"horline", 4, 16, 4, 40},     {"ltri", 20, 33, 4, 40},
        {"rtri", 20, 33, 4, 40},      {"title", 592, 58, 4, 40},     {"ulcorn", 4, 4, 4, 40},
        {"urcorn", 4, 4, 4, 40},      {"blcorn", 4, 4, 4, 40},       {"brcorn", 4, 4, 4, 40},
        {"top", 4, 4, 4, 40},         {"bottom", 4, 4, 4, 40},       {"left", 4, 4, 4, 40},
        {"right", 4, 4, 4, 40},       {"hole", 11, 11, 4, 40},       {"logo", 110, 57, 4, 40},
        {"logo16", 155, 79, 1, 40},   {"mluppipe", 33, 10, 4, 40},   {"mldnpipe", 33, 10, 4, 40},
        {"mruppipe", 33, 10, 4, 40},  {"mrdnpipe", 33, 10, 4, 40},   {"mtrtpipe", 10, 33, 4, 40},
        {"mtlfpipe", 10, 33, 4, 40},  {"mbrtpipe", 10, 33, 4, 40},   {"mblfpipe", 10, 33, 4, 40},
        {"mltri", 20, 33, 8, 40},     {"mrtri", 20, 33, 8, 12},      {"shead", 27, 41, 1, 40},
        {"schip", 5, 12, 1, 40},      {"storso", 66, 66, 1, 40},     {"spelvis", 60, 46, 1, 40},
        {"sbodycyl", 9, 22, 1, 40},   {"slneck", 5, 19, 1, 40},      {"slegflex", 55, 175, 1, 40},
        {"sarmflex", 19, 139, 1, 40}, {"srneck", 5, 19, 1, 40},      {"srlegcyl", 14, 36, 1, 40},
        {"srthigh", 22, 70, 1, 40},   {"srcalf", 15, 79, 1, 40},     {"srfoot", 34, 22, 1, 40},
        {"sruarm", 14, 64, 1, 40},    {"srlarm", 13, 56, 1, 40},     {"srhand", 19, 26, 1, 40},
        {"spelvis1", 60, 31, 1, 40},  {"spelvis2", 22, 15, 1, 40},   {"slthigh", 22, 70, 1, 40},
        {"slcalf", 15, 79, 1, 40},    {"slfoot", 34, 22, 1, 40},     {"sluarm", 14, 64, 1, 40},
        {"sllarm", 13, 56, 1, 40},    {"slhand", 19, 26, 1, 40},     {"sllegcyl", 14, 36, 1, 40},
        {"sblip", 5, 5, 1, 40},       {"aboutbox", 200, 265, 4, 40}, {"ok2", 80, 28, 4, 40},
        {"ok4", 80, 28, 4, 40},
    };
    cases.insert(cases.end(), std::begin(tiles), std::end(tiles));
    return cases;
}

class Inventory : public ::testing::TestWithParam<BitmapCase> { };

TEST_P(Inventory, HasItsSizeDepthHeaderAndFullColourTable)
{
    const BitmapCase& c = GetParam();
    std::vector<BYTE> bytes = resourceBytes(c.name.c_str(), RT_BITMAP);
    // Stops here when the resource is missing, since the decoder would have no header to read.
    ASSERT_FALSE(bytes.empty()) << c.name;
    Dib dib = restest::decodeDib(bytes);
    EXPECT_EQ(dib.headerSize, c.headerSize);
    EXPECT_EQ(dib.width, c.width);
    EXPECT_EQ(dib.height, c.height);
    EXPECT_EQ(dib.depth, c.depth);
    // A full table has two to the power of the depth entries: 2 for 1 bit, 16 for 4 bits and 256
    // for 8 bits.
    EXPECT_EQ(dib.colours.size(), 1u << c.depth);
    // The compression field lies at offset 16 of the 40-byte header. The 12-byte header has no
    // such field, and the same offset would fall in its colour table.
    if (c.headerSize == 40) {
        EXPECT_EQ(restest::readDword(bytes, 16), 0u) << "uncompressed";
    }
}

// The bitmap name becomes the test name, so it has to be unique in the list and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Bitmaps, Inventory, ::testing::ValuesIn(fixedBitmaps()),
                         [](const auto& info) { return info.param.name; });

// The flex animations: 20 frames each, within the bounds the view placement relies on.
TEST(FlexFrames, StayWithinTheirAnimationBounds)
{
    struct Flex {
        const char* stem;
        std::uint32_t minW, maxW, minH, maxH;
    };
    // The lower bounds of 1 for the arm only rule out empty frames; the leg's are real limits, 187
    // to 216 wide and 61 to 82 high.
    for (Flex flex : {Flex{"armflx", 1, 191, 1, 166}, Flex{"legflx", 187, 216, 61, 82}}) {
        std::uint32_t widest = 0, tallest = 0;
        for (int i = 0; i < 20; ++i) {
            Dib dib = loadDib(frameName(flex.stem, i));
            SCOPED_TRACE(frameName(flex.stem, i));
            EXPECT_EQ(dib.depth, 4u);
            EXPECT_GE(dib.width, flex.minW);
            EXPECT_LE(dib.width, flex.maxW);
            EXPECT_GE(dib.height, flex.minH);
            EXPECT_LE(dib.height, flex.maxH);
            widest = std::max(widest, dib.width);
            tallest = std::max(tallest, dib.height);
        }
        // The upper bounds must be reached and not merely kept, so they stay exact: if the widest
        // frame shrank, this would fail although each frame still passed the checks in the loop.
        EXPECT_EQ(widest, flex.maxW) << flex.stem;
        EXPECT_EQ(tallest, flex.maxH) << flex.stem;
        // Frames run from 00 to 19, so finding nothing at 20 fixes the count at exactly 20.
        EXPECT_TRUE(resourceBytes(frameName(flex.stem, 20).c_str(), RT_BITMAP).empty());
    }
}

// Views are copied whole into the black view window, so their backgrounds must be black too.
TEST(Views, FitTheViewWindowOnBlackWithoutMasks)
{
    const restest::Rgb black{0, 0, 0};
    // Each stem is followed until the first missing frame, so no count is kept here. A gap in the
    // numbering would end the walk early and leave the later frames unchecked.
    for (const char* stem :
         {"skull", "chip", "uarm", "hand", "armflx", "thigh", "calf", "foot", "legflx", "torso", "larm", "pelvs"})
        for (int i = 0; !resourceBytes(frameName(stem, i).c_str(), RT_BITMAP).empty(); ++i) {
            Dib dib = loadDib(frameName(stem, i));
            EXPECT_LE(dib.width, 280u) << frameName(stem, i);
            EXPECT_LE(dib.height, 169u) << frameName(stem, i);
            // The four corners stand for the background. The last column and row are width - 1 and
            // height - 1, as coordinates count from 0.
            for (auto [x, y] :
                 {std::pair{0u, 0u}, {dib.width - 1, 0u}, {0u, dib.height - 1}, {dib.width - 1, dib.height - 1}})
                EXPECT_EQ(dib.colourAt(x, y), black) << frameName(stem, i) << " corner " << x << "," << y;
            // A mask would carry the frame's name with an "m" in front, such as "mskull00".
            EXPECT_TRUE(resourceBytes(("m" + frameName(stem, i)).c_str(), RT_BITMAP).empty());
        }
}

TEST(Masks, ExistForPipesAndTrianglesOnly)
{
    for (const char* slot : decorationSlots) {
        bool hasMask = !resourceBytes(("m" + std::string(slot)).c_str(), RT_BITMAP).empty();
        // Comparing the two answers catches both mistakes: a mask that is missing, and one that
        // exists for a slot not listed as masked.
        EXPECT_EQ(hasMask, maskedSlots.count(slot) == 1) << slot;
    }
    // Neither name is a decoration slot, so the loop does not cover them.
    EXPECT_TRUE(resourceBytes("mlogo16", RT_BITMAP).empty());
    EXPECT_TRUE(resourceBytes("mshead", RT_BITMAP).empty());
}

// The masked copy ANDs the mask and then ORs the tile: the tile must be black wherever the
// mask keeps the background, and the mask black wherever the tile shows.
TEST(Masks, CutExactlyAroundTheirTiles)
{
    const restest::Rgb black{0, 0, 0}, white{255, 255, 255};
    for (const std::string& slot : maskedSlots) {
        Dib tile = loadDib(slot), mask = loadDib("m" + slot);
        // Must hold before the loops, which use the tile's coordinates to read the mask as well.
        ASSERT_EQ(tile.width, mask.width) << slot;
        ASSERT_EQ(tile.height, mask.height) << slot;
        int shown = 0;
        for (std::uint32_t y = 0; y < tile.height; ++y)
            for (std::uint32_t x = 0; x < tile.width; ++x) {
                restest::Rgb m = mask.colourAt(x, y);
                // Any other colour would let just some bits of the background through the AND and
                // so tint the result.
                ASSERT_TRUE(m == black || m == white) << slot << " at " << x << "," << y;
                bool transparent = m == white;
                // Holds in both directions. White keeps the background and ORing black leaves it
                // so; black clears it to 0 and ORing the tile gives the tile's own colour. A black
                // pixel inside the artwork therefore counts as transparent.
                EXPECT_EQ(transparent, tile.colourAt(x, y) == black) << slot << " at " << x << "," << y;
                shown += !transparent;
            }
        // Guards against a mask that is nearly all white. A 33 by 10 tile has 330 pixels and 330 /
        // 4 rounds down to 82, so at least 83 must show.
        EXPECT_GT(shown, int(tile.width * tile.height / 4)) << slot;
    }
}

// Monochrome pieces and the one-bit logo map 0 to black and 1 to white, so that the figure is
// drawn white on black and the logo in the warning screen's text colour.
TEST(OneBitBitmaps, MapZeroToBlackAndOneToWhite)
{
    for (const char* name :
         {"shead", "schip", "storso", "spelvis", "sbodycyl", "slneck", "slegflex", "sarmflex", "srneck", "srlegcyl",
          "srthigh", "srcalf", "srfoot", "sruarm", "srlarm", "srhand", "logo16"}) {
        Dib dib = loadDib(name);
        // Stops before entries 0 and 1 are read from a table that may be shorter.
        ASSERT_EQ(dib.colours.size(), 2u) << name;
        EXPECT_EQ(dib.colours[0], (restest::Rgb{0, 0, 0})) << name;
        EXPECT_EQ(dib.colours[1], (restest::Rgb{255, 255, 255})) << name;
        // Pixels are colour indices, 0 or 1 here, so their sum is the number of white ones. The
        // two bounds reject a piece that is all black or all white.
        int lit = 0;
        for (BYTE p : dib.pixels)
            lit += p;
        EXPECT_GT(lit, 0) << name;
        EXPECT_LT(lit, int(dib.pixels.size())) << name;
    }
}

// The palette is built from the colour tables of the decoration tiles and all part views; an
// 8-bit display has 236 free entries, so together they must stay within that.
TEST(ColourBudget, DecorationAndViewsFitTheFreePaletteEntries)
{
    // The budget is taken twice, each time with one of the two logos in the "logo" slot, so the
    // colours of both are never added together.
    for (const char* logo : {"logo", "logo16"}) {
        std::set<restest::Rgb> distinct;
        auto add = [&](const std::string& name) {
            std::vector<BYTE> bytes = resourceBytes(name.c_str(), RT_BITMAP);
            // An ASSERT inside the lambda leaves only the lambda. The test is marked as failed,
            // but goes on with the next bitmap.
            ASSERT_FALSE(bytes.empty()) << name;
            // Whole colour tables are counted, including entries that no pixel uses; a colour
            // shared by several bitmaps counts once because the set drops duplicates.
            for (const restest::Rgb& c : restest::decodeDib(bytes).colours)
                distinct.insert(c);
        };
        for (const char* slot : decorationSlots)
            add(std::string(slot) == "logo" ? logo : slot);
        for (const char* stem :
             {"skull", "chip", "uarm", "hand", "armflx", "thigh", "calf", "foot", "legflx", "torso", "larm", "pelvs"})
            for (int i = 0; !resourceBytes(frameName(stem, i).c_str(), RT_BITMAP).empty(); ++i)
                add(frameName(stem, i));
        EXPECT_LE(distinct.size(), 236u) << "with " << logo;
    }
}

TEST(Icon, GroupHoldsOne32By32SixteenColourImage)
{
    std::vector<BYTE> group = resourceBytes("KardaxMAIN", RT_GROUP_ICON);
    // The group starts with a 6-byte header, followed by 14 bytes for each image.
    ASSERT_GE(group.size(), 6u + 14u);
    EXPECT_EQ(restest::readWord(group, 4), 1u);
    EXPECT_EQ(group[6], 32);
    EXPECT_EQ(group[7], 32);
    EXPECT_EQ(group[8], 16);
    // The last word of the entry, 12 bytes into it and so at offset 18, is the number under which
    // the image itself is stored as an RT_ICON resource.
    WORD imageId = WORD(restest::readWord(group, 6 + 12));
    std::vector<BYTE> image = resourceBytes(MAKEINTRESOURCE(imageId), RT_ICON);
    ASSERT_GE(image.size(), 40u);
    EXPECT_EQ(restest::readDword(image, 4), 32u);
    // The header gives twice the visible height, 32 rows of colour and 32 rows of mask.
    EXPECT_EQ(restest::readDword(image, 8), 64u) << "image and mask";
    EXPECT_EQ(restest::readWord(image, 14), 4u);
    // Header 40, colour table 16 * 4 = 64, colour rows 32 * 16 = 512 (32 pixels at 4 bits are 16
    // bytes) and mask rows 32 * 4 = 128, together 744 bytes.
    EXPECT_EQ(image.size(), 40u + 16 * 4 + 32 * 16 + 32 * 4);
}

} // namespace
