// The fixed description of everything the show draws and says: the body parts with their
// frames, the pieces of the schematic figure, the frame tiles, and the text-id layout.
#pragma once

#include "platform/types.h"

#include <cstdint>

constexpr std::int16_t partCapacity = 12;
constexpr std::int16_t framesPerPart = 20;
constexpr std::int16_t pieceCapacity = 24;
constexpr std::int16_t decorationSlots = 24;
constexpr std::int16_t legflxFrames = 20;
constexpr std::size_t assetNameSize = 32;

// One view of a body part; every field is filled by the loader.
struct FrameBitmap {
    HBITMAP image;
    HBITMAP mask;
    std::int16_t width;
    std::int16_t height;
};

struct PartRecord {
    std::int16_t partId;
    char stem[assetNameSize];
    std::int16_t frameCount;
    std::int16_t bounce;
    std::int16_t stillViews;
    std::int16_t centreEachFrame;
    std::int16_t frameDelay;
    std::int16_t textBase;
    std::int16_t generalTextCount;
    std::int16_t detailTextCount;
    std::int16_t maxWidth;
    std::int16_t maxHeight;
    FrameBitmap frames[framesPerPart];
};

// x, y and the centre are relative to the layout's schematicOrigin.
struct SchematicPiece {
    std::int16_t partId;
    char name[assetNameSize];
    HBITMAP image;
    HBITMAP mask;
    std::int16_t width;
    std::int16_t height;
    std::int16_t x;
    std::int16_t y;
    std::int16_t centreX;
    std::int16_t centreY;
};

struct DecorationTile {
    char name[assetNameSize];
    HBITMAP image;
    HBITMAP mask;
    std::int16_t width;
    std::int16_t height;
};

struct PartCatalogue {
    std::int16_t count;
    PartRecord parts[partCapacity];
};

struct SchematicCatalogue {
    std::int16_t count;
    SchematicPiece pieces[pieceCapacity];
};

// Slots of the DecorationTable.
enum DecorationSlot : std::int16_t {
    slotButton = 0,
    slotLupPipe = 1,
    slotLdnPipe = 2,
    slotRupPipe = 3,
    slotRdnPipe = 4,
    slotTrtPipe = 5,
    slotTlfPipe = 6,
    slotBrtPipe = 7,
    slotBlfPipe = 8,
    slotVertLine = 9,
    slotHorLine = 10,
    slotLeftTriangle = 11,
    slotRightTriangle = 12,
    slotTitle = 13,
    slotUpperLeftCorner = 14,
    slotUpperRightCorner = 15,
    slotBottomLeftCorner = 16,
    slotBottomRightCorner = 17,
    slotTopEdge = 18,
    slotBottomEdge = 19,
    slotLeftEdge = 20,
    slotRightEdge = 21,
    slotHole = 22,
    slotLogo = 23,
};

// Parts with rules of their own: the chip's piece is drawn only when singled out, and the
// leg-flex frames are placed by legflxOffsets.
constexpr std::int16_t chipPartId = 1;
constexpr std::int16_t legflxPartId = 9;

extern PartCatalogue PartTable;
extern SchematicCatalogue SchematicTable;
extern DecorationTile DecorationTable[decorationSlots];
extern std::int16_t generalTextBase;
extern std::int16_t legflxOffsets[legflxFrames];

// Fills the three tables and generalTextBase; reads lowColour for the logo of slot 23.
void buildCatalogue();
void fillLegflxOffsets();
