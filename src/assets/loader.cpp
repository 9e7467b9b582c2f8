// The staged loader: one catalogue record per call, each colour bitmap converted through the
// shared palette once; and the release of every object the show made.
#include "assets/loader.h"

#include "assets/bitmap_resource.h"
#include "assets/catalogue.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "program/int16.h"
#include "program/program.h"
#include "program/release.h"

#include <algorithm>

// Loading is spread over many calls: loadStep handles the record under the cursor and moves it on
// through the parts, the decorations and the pieces. beginLoading comes first, because it clears
// the whole state, then prepareAssets, which sets lowColour and Palette and builds the tables the
// steps walk. A failed image only raises resourcesFailed, and loading carries on with the next
// record. releaseAssets walks the same tables to free what the steps stored there.
LoaderState loader;

namespace {

// A two-colour bitmap goes through the platform's own loader and becomes monochrome; any
// other is converted into the screen's format through the realised Palette.
HBITMAP makeImage(HDC screen, LPCSTR name, const BYTE* data, const BitmapResourceInfo& info)
{
    const std::int16_t colourCount = bitmapColourCount(info.header);
    HPALETTE previous{};
    if (loader.Palette) {
        // The palette has to be selected and realised before CreateDIBitmap runs, because the
        // conversion matches colours against the palette the context then holds.
        previous = SelectPalette(screen, loader.Palette, FALSE);
        RealizePalette(screen);
    }
    HBITMAP image;
    if (colourCount == 2) {
        image = LoadBitmap(appInstance, name);
    } else {
        // The pixels follow the header and the colour table at 4 bytes an entry: a 40-byte header
        // with 256 colours puts them 40 + 1024 = 1064 bytes in.
        const BYTE* bits = data + info.header.biSize + std::ptrdiff_t(colourCount) * 4;
        image = CreateDIBitmap(screen, &info.header, CBM_INIT, bits, reinterpret_cast<const BITMAPINFO*>(&info),
                               DIB_RGB_COLORS);
    }
    // Takes the shared palette out of the context again, so that it is not left selected when
    // releaseAssets deletes it.
    if (loader.Palette)
        SelectPalette(screen, previous, FALSE);
    return image;
}

void recordSize(const BITMAPINFOHEADER& header, FrameBitmap& frame, SIZE& largest)
{
    // The frame's fields have 16 bits, so only the low word of each 32-bit dimension is kept.
    frame.width = int16(LOWORD(static_cast<DWORD>(header.biWidth)));
    frame.height = int16(LOWORD(static_cast<DWORD>(header.biHeight)));
    largest.cx = std::max(largest.cx, frame.width);
    largest.cy = std::max(largest.cy, frame.height);
}

// Frame names are the stem and a two-digit number, with an m in front for the mask: the chip's
// four frames are chip00 to chip03 and mchip00 to mchip03. The longest stem, 31 characters, needs
// 35 bytes with the m, the digits and the terminator, which fits the 36.
void loadPart(HDC screen, PartRecord& part)
{
    SIZE largest = {part.maxWidth, part.maxHeight};
    for (std::int16_t i = 0; i < part.frameCount; ++i) {
        char name[assetNameSize + 4];
        char maskName[assetNameSize + 4];
        wsprintf(name, "%s%02d", part.stem, i);
        wsprintf(maskName, "m%s%02d", part.stem, i);
        loadFrame(screen, part.frames[i], largest, name, maskName);
    }
    part.maxWidth = largest.cx;
    part.maxHeight = largest.cy;
}

void loadDecoration(HDC screen, DecorationTile& tile)
{
    char name[assetNameSize + 4];
    char maskName[assetNameSize + 4];
    wsprintf(name, "%s", tile.name);
    wsprintf(maskName, "m%s", tile.name);
    // A tile is one frame of its own; no largest size is kept.
    FrameBitmap frame = {tile.image, tile.mask, tile.width, tile.height};
    SIZE unused = {};
    loadFrame(screen, frame, unused, name, maskName);
    // When the resource is not found, loadFrame returns with the frame untouched, and the tile
    // gets back the values it came with.
    tile.image = frame.image;
    tile.mask = frame.mask;
    tile.width = frame.width;
    tile.height = frame.height;
}

// Pieces bypass loadFrame, so neither Palette nor a mask takes part, and the size is read back
// from the finished bitmap. When the load fails, width and height stay 0 as the catalogue left
// them.
void loadPiece(SchematicPiece& piece)
{
    piece.image = LoadBitmap(appInstance, piece.name);
    piece.mask = HBITMAP{};
    BITMAP info{};
    if (piece.image && GetObject(piece.image, sizeof info, &info)) {
        piece.width = info.bmWidth;
        piece.height = info.bmHeight;
    }
    if (!piece.image)
        loader.resourcesFailed = 1;
}

// Moves the cursor past one record; the stage moves on with its last record.
void advance(std::int16_t recordsInStage)
{
    // With 12 parts, the step that loaded index 11 raises it to 12, and the cursor becomes stage
    // 1, index 0.
    if (++loader.cursor.index >= recordsInStage) {
        ++loader.cursor.stage;
        loader.cursor.index = 0;
    }
}

void releaseBitmaps()
{
    // The counts come from buildCatalogue; before its first run they are 0 and the part and piece
    // loops do nothing.
    for (std::int16_t p = 0; p < PartTable.count; ++p) {
        PartRecord& part = PartTable.parts[p];
        for (std::int16_t i = 0; i < part.frameCount; ++i) {
            deleteObject(part.frames[i].mask);
            deleteObject(part.frames[i].image);
        }
    }
    for (std::int16_t i = 0; i < SchematicTable.count; ++i) {
        deleteObject(SchematicTable.pieces[i].mask);
        deleteObject(SchematicTable.pieces[i].image);
    }
    for (DecorationTile& tile : DecorationTable) {
        deleteObject(tile.mask);
        deleteObject(tile.image);
    }
}

} // namespace

// The catalogue's 12 parts, 24 tiles and 17 pieces take 53 calls that return 0. The 54th returns
// 1, as does each call after it, because the cursor then rests on loadingFinished.
std::int16_t loadStep(HDC screen)
{
    switch (loader.cursor.stage) {
    case loadingParts:
        loadPart(screen, PartTable.parts[loader.cursor.index]);
        advance(PartTable.count);
        return 0;
    case loadingDecorations:
        loadDecoration(screen, DecorationTable[loader.cursor.index]);
        advance(decorationSlots);
        return 0;
    case loadingPieces:
        loadPiece(SchematicTable.pieces[loader.cursor.index]);
        advance(SchematicTable.count);
        return 0;
    default: return 1;
    }
}

void loadFrame(HDC screen, FrameBitmap& frame, SIZE& largest, LPCSTR name, LPCSTR maskName)
{
    HRSRC found = FindResource(appInstance, name, RT_BITMAP);
    HGLOBAL resource = found ? LoadResource(appInstance, found) : HGLOBAL{};
    if (!resource) {
        loader.resourcesFailed = 1;
        // Leaves before the mask is loaded, so the frame keeps its former handles and size.
        return;
    }
    if (const auto* data = static_cast<const BYTE*>(LockResource(resource))) {
        BitmapResourceInfo info;
        readBitmapInfo(data, info);
        frame.image = makeImage(screen, name, data, info);
        if (!frame.image)
            loader.resourcesFailed = 1;
        // The size comes from the header, so it is recorded even when the image could not be made.
        recordSize(info.header, frame, largest);
        GlobalUnlock(resource);
    } else {
        loader.resourcesFailed = 1;
    }
    FreeResource(resource);
    // A mask that does not load raises no flag: the field becomes null, and drawMaskedTile then
    // copies the tile whole.
    frame.mask = LoadBitmap(appInstance, maskName);
}

void beginLoading()
{
    // The reset must come first, since it clears the loading flag too.
    resetLoader();
    loader.loading = 1;
}

void prepareAssets(HDC screen)
{
    fillLegflxOffsets();
    // The order matters: the probe sets lowColour, which buildCatalogue reads to choose the logo,
    // and buildPalette scans the bitmaps that the finished catalogue names.
    probeDisplay(screen);
    buildCatalogue();
    buildPalette(screen);
}

void releaseAssets()
{
    deleteObject(loader.Palette);
    releaseBitmaps();
}

// Clears the fields and frees nothing, so Palette has to be released before this or its handle is
// lost.
void resetLoader() { loader = LoaderState{}; }
