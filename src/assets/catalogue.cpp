// The catalogue's fixed tables: twelve body parts, the seventeen pieces of the figure, the
// twenty-four frame tiles, and the leg-flex offsets.
#include "assets/catalogue.h"

#include "assets/loader.h"
#include "program/int16.h"

#include <cstring>

// Constant source rows are copied here into the writable tables that the loader then completes
// with bitmaps and sizes. buildCatalogue clears each record before filling it, so bitmaps of an
// earlier run have to be released first or their handles are lost. It also reads loader.lowColour,
// which the display probe must have set by then. The leg-flex offsets depend on nothing and are
// filled separately.
PartCatalogue PartTable;
SchematicCatalogue SchematicTable;
DecorationTile DecorationTable[decorationSlots];
std::int16_t generalTextBase;
std::int16_t legflxOffsets[legflxFrames];

namespace {

// The id of the first part text; the blocks of all parts follow back to back.
constexpr std::int16_t firstPartText = 33;

// Rows are positional, so a field added or moved here shifts every row. The chip row reads as id
// 1, 4 frames, bounce 1, still views 1, centring 1, delay 20, then 15 general texts and 1 detail
// text.
struct PartSource {
    std::int16_t partId;
    const char* stem;
    std::int16_t frameCount, bounce, stillViews, centreEachFrame, frameDelay;
    std::int16_t generalTextCount, detailTextCount;
};

// Row order sets both the loading order and the text ids. It is not the part id: the hand is row 3
// but has id 7. No frameCount may pass framesPerPart, since it bounds the walk over a part's
// frames.
constexpr PartSource partSources[partCapacity] = {
    {0, "skull", 3, 0, 1, 1, 20, 2, 1}, {1, "chip", 4, 1, 1, 1, 20, 15, 1},  {2, "uarm", 3, 0, 1, 1, 20, 2, 2},
    {7, "hand", 3, 0, 1, 1, 20, 2, 3},  {3, "armflx", 20, 1, 0, 0, 2, 8, 8}, {4, "thigh", 3, 0, 1, 1, 20, 2, 6},
    {5, "calf", 3, 0, 1, 1, 20, 2, 2},  {8, "foot", 3, 0, 1, 1, 20, 2, 1},   {9, "legflx", 20, 1, 0, 0, 2, 6, 11},
    {6, "torso", 3, 0, 1, 1, 20, 3, 9}, {10, "larm", 3, 0, 1, 1, 20, 2, 2},  {11, "pelvs", 3, 0, 1, 1, 20, 2, 3},
};

struct PieceSource {
    const char* name;
    std::int16_t partId, x, y;
};

// A partId of -1 marks a piece that belongs to no body part. The two sbodycyl rows share a name,
// and each loads its own bitmap.
constexpr PieceSource pieceSources[] = {
    {"shead", 0, 38, 20},      {"schip", 1, 49, 21},      {"storso", 6, 18, 60},     {"spelvis", 11, 21, 126},
    {"sbodycyl", -1, 27, 119}, {"sbodycyl", -1, 65, 119}, {"slneck", -1, 39, 48},    {"slegflex", 9, 8, 153},
    {"sarmflex", 3, 1, 71},    {"srneck", -1, 59, 48},    {"srlegcyl", -1, 57, 172}, {"srthigh", 4, 61, 153},
    {"srcalf", 5, 65, 214},    {"srfoot", 8, 60, 292},    {"sruarm", 2, 84, 71},     {"srlarm", 10, 85, 127},
    {"srhand", 7, 82, 182},
};

constexpr const char* decorationNames[decorationSlots] = {
    "button",  "luppipe",  "ldnpipe", "ruppipe", "rdnpipe", "trtpipe", "tlfpipe", "brtpipe",
    "blfpipe", "vertline", "horline", "ltri",    "rtri",    "title",   "ulcorn",  "urcorn",
    "blcorn",  "brcorn",   "top",     "bottom",  "left",    "right",   "hole",    "logo",
};

constexpr std::int16_t legflxOffsetValues[legflxFrames] = {19, 25, 30, 30, 28, 28, 9,  0,  3,  15,
                                                           15, 15, 15, 15, 15, 15, 15, 14, 12, 9};

void copyName(char (&target)[assetNameSize], const char* name)
{
    // strncpy adds no terminator when the name fills the space, so the last byte is set by hand.
    std::strncpy(target, name, assetNameSize - 1);
    target[assetNameSize - 1] = '\0';
}

void fillParts()
{
    // Runs on from part to part: the skull has 2 + 1 texts and takes ids 33 to 35, the chip's 16
    // start at 36, and the upper arm row starts at 52.
    std::int16_t textId = firstPartText;
    PartTable.count = 0;
    for (const PartSource& source : partSources) {
        PartRecord& part = PartTable.parts[PartTable.count++];
        // Clearing the record also zeroes maxWidth and maxHeight, from which loadPart grows its
        // maxima.
        part = PartRecord{};
        part.partId = source.partId;
        copyName(part.stem, source.stem);
        part.frameCount = source.frameCount;
        part.bounce = source.bounce;
        part.stillViews = source.stillViews;
        part.centreEachFrame = source.centreEachFrame;
        part.frameDelay = source.frameDelay;
        part.textBase = textId;
        part.generalTextCount = source.generalTextCount;
        part.detailTextCount = source.detailTextCount;
        textId = int16(textId + source.generalTextCount + source.detailTextCount);
    }
    // The first id after the last part's block. The counts add up to 97, so this is 33 + 97 = 130;
    // changing a count above moves it.
    generalTextBase = textId;
}

void fillDecorations()
{
    for (std::int16_t slot = 0; slot < decorationSlots; ++slot) {
        DecorationTable[slot] = DecorationTile{};
        copyName(DecorationTable[slot].name, decorationNames[slot]);
    }
    // Has to follow the loop, which has just written the ordinary logo name into this slot.
    if (loader.lowColour)
        copyName(DecorationTable[slotLogo].name, "logo16");
}

void fillPieces()
{
    // Resets the unused slots past count too. The id is set to -1 because a zeroed one would read
    // as part 0, the skull.
    for (SchematicPiece& piece : SchematicTable.pieces) {
        piece = SchematicPiece{};
        piece.partId = -1;
    }
    SchematicTable.count = 0;
    for (const PieceSource& source : pieceSources) {
        SchematicPiece& piece = SchematicTable.pieces[SchematicTable.count++];
        copyName(piece.name, source.name);
        piece.partId = source.partId;
        piece.x = source.x;
        piece.y = source.y;
    }
}

} // namespace

void buildCatalogue()
{
    fillParts();
    fillDecorations();
    fillPieces();
}

void fillLegflxOffsets() { std::memcpy(legflxOffsets, legflxOffsetValues, sizeof legflxOffsets); }
