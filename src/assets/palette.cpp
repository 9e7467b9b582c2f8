// The display probe and the one shared logical palette: the system's colours first, then
// every new colour of the catalogue's colour bitmaps in the order they are met.
#include "assets/bitmap_resource.h"
#include "assets/catalogue.h"
#include "assets/loader.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "program/int16.h"
#include "program/program.h"

#include <cstring>

namespace {

constexpr std::int16_t paletteCapacity = 256;
constexpr std::int16_t systemEntries = 20;

// Only the first count entries are filled, and their order becomes the index order of the finished
// palette.
struct PaletteBuild {
    std::int16_t count;
    PALETTEENTRY entries[paletteCapacity];
};

// Compares red, green and blue only; the flags of a system entry and the reserved byte of a table
// entry play no part.
bool sameColour(const PALETTEENTRY& entry, const RGBQUAD& colour)
{
    return entry.peRed == colour.rgbRed && entry.peGreen == colour.rgbGreen && entry.peBlue == colour.rgbBlue;
}

// A colour already present is not added again, whether it came from the system or an earlier
// bitmap. With 20 entries held, a 16-colour table that shares 4 of them brings the count to 32.
void addColour(PaletteBuild& build, const RGBQUAD& colour)
{
    for (std::int16_t i = 0; i < build.count; ++i)
        if (sameColour(build.entries[i], colour))
            return;
    // Once 256 entries are held, further new colours are dropped silently, so earlier bitmaps take
    // precedence.
    if (build.count < paletteCapacity)
        build.entries[build.count++] = PALETTEENTRY{colour.rgbRed, colour.rgbGreen, colour.rgbBlue, 0};
}

// A bitmap that cannot be found, loaded or locked adds no colours.
void scanColourTable(PaletteBuild& build, LPCSTR name)
{
    HRSRC found = FindResource(appInstance, name, RT_BITMAP);
    HGLOBAL resource = found ? LoadResource(appInstance, found) : HGLOBAL{};
    if (!resource)
        return;
    if (const auto* data = static_cast<const BYTE*>(LockResource(resource))) {
        BitmapResourceInfo info;
        readBitmapInfo(data, info);
        std::int16_t count = bitmapColourCount(info.header);
        // The second bound is needed because biClrUsed can give a count above 256, while
        // readBitmapInfo copied no more than 256 entries.
        for (std::int16_t k = 0; k < count && k < paletteCapacity; ++k)
            addColour(build, info.colours[k]);
        GlobalUnlock(resource);
    }
    FreeResource(resource);
}

// Decorations go first, so their colours get places before the part frames can fill the palette.
// Pieces are left out because loadPiece loads them without this palette.
void scanCatalogue(PaletteBuild& build)
{
    for (const DecorationTile& tile : DecorationTable)
        scanColourTable(build, tile.name);
    for (std::int16_t p = 0; p < PartTable.count; ++p) {
        const PartRecord& part = PartTable.parts[p];
        for (std::int16_t i = 0; i < part.frameCount; ++i) {
            char name[assetNameSize + 4];
            // Must build the same name as loadPart, or a frame's colours would be missing from the
            // palette it is converted through.
            wsprintf(name, "%s%02d", part.stem, i);
            scanColourTable(build, name);
        }
    }
}

void createPalette(const PaletteBuild& build)
{
    // A LOGPALETTE has 4 bytes of version and count, then 4 per entry. The + 2 covers those and
    // leaves one entry spare: 256 colours ask for 1032 bytes and use 1028.
    DWORD bytes = (static_cast<DWORD>(build.count) + 2) * 4;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    // Palette stays null here, and makeImage then converts without selecting one.
    if (!block)
        return;
    auto* logical = static_cast<LOGPALETTE*>(GlobalLock(block));
    if (logical) {
        // The version number Windows expects in every logical palette.
        logical->palVersion = 0x300;
        logical->palNumEntries = static_cast<WORD>(build.count);
        std::memcpy(logical->palPalEntry, build.entries, sizeof(PALETTEENTRY) * static_cast<std::size_t>(build.count));
        // CreatePalette keeps its own copy of the entries, so the block can be freed straight
        // after.
        loader.Palette = CreatePalette(logical);
        GlobalUnlock(block);
    }
    GlobalFree(block);
}

} // namespace

void probeDisplay(HDC screen)
{
    // Depth is bits per pixel times planes: 4 planes of 1 bit give 4 and count as low colour, 1
    // plane of 8 bits gives 8 and does not.
    loader.lowColour = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES) <= 4 ? 1 : 0;
}

// Starts from the system's entries, adds the catalogue's colours and turns the result into
// loader.Palette. It needs the finished catalogue for the names, and has to run before the first
// loadStep so that the images are converted through it.
void buildPalette(HDC screen)
{
    loader.Palette = HPALETTE{};
    PaletteBuild build{};
    // A device that returns no entries gives a count of 0, and the palette then begins with the
    // bitmaps' own colours.
    build.count = int16(GetSystemPaletteEntries(screen, 0, systemEntries, build.entries));
    scanCatalogue(build);
    createPalette(build);
}
