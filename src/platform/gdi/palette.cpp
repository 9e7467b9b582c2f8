// Logical palettes, their realisation on a palette display, and the display's capabilities.
#include "gdi/palette.h"

#include "gdi/dc.h"
#include "gdi/display.h"
#include "gdi/system_palette.h"

#include <algorithm>
#include <memory>
#include <utility>

using namespace platform;
using namespace platform::gdi;

namespace {

// Creates logical palettes, selects them into contexts, realises them on the system palette and
// answers queries about the display. SelectPalette only records the handle and the background flag
// in the context; RealizePalette reads both later, so it has to follow the selection for a new
// palette to take effect. Realising and reading system entries return 0 unless the display depth
// is 8.
constexpr WORD paletteVersion = 0x300;

bool paletteDisplay() { return displayDepth() == 8; }

} // namespace

HPALETTE CreatePalette(const LOGPALETTE* palette)
{
    // The entry count is bounded before the copy below reads that many entries from the caller's
    // array.
    if (!palette || palette->palVersion != paletteVersion || palette->palNumEntries > SystemPalette::size)
        return HPALETTE();
    std::vector<PALETTEENTRY> entries(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return HPALETTE(handles().add(ObjectKind::Palette, std::make_unique<PaletteObject>(std::move(entries))));
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL background)
{
    DeviceContext* context = findDC(dc);
    if (!context || !handles().find(palette.value(), ObjectKind::Palette))
        return HPALETTE();
    context->paletteInBackground = background != FALSE;
    return std::exchange(context->palette, palette);
}

UINT RealizePalette(HDC dc)
{
    DeviceContext* context = findDC(dc);
    if (!context || !paletteDisplay())
        return 0;
    auto* palette = handles().get<PaletteObject>(context->palette.value(), ObjectKind::Palette);
    if (!palette)
        return 0;
    // The stored flag is inverted: realise gets true for a palette that was not selected as a
    // background one.
    return static_cast<UINT>(systemPalette().realise(palette->entries, !context->paletteInBackground));
}

UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries)
{
    if (!findDC(dc) || !paletteDisplay())
        return 0;
    if (!entries)
        return SystemPalette::size;
    auto all = systemPalette().all();
    if (start >= all.size())
        return 0;
    // start is below the table size here, so the subtraction cannot wrap; asking for 10 entries
    // from 4 before the end copies 4.
    UINT copied = std::min<UINT>(count, static_cast<UINT>(all.size() - start));
    std::copy_n(all.begin() + start, copied, entries);
    return copied;
}

int GetDeviceCaps(HDC dc, int index)
{
    if (!findDC(dc))
        return 0;
    int depth = displayDepth();
    switch (index) {
    case HORZRES: return screenSurface().width;
    case VERTRES: return screenSurface().height;
    case BITSPIXEL: return depth;
    case PLANES: return 1;
    case NUMCOLORS: return depth == 8 ? static_cast<int>(SystemPalette::staticCount) : depth == 4 ? 16 : -1;
    case RASTERCAPS: return RC_BITBLT | RC_DI_BITMAP | (depth == 8 ? RC_PALETTE : 0);
    case SIZEPALETTE: return depth == 8 ? static_cast<int>(SystemPalette::size) : 0;
    case NUMRESERVED: return depth == 8 ? static_cast<int>(SystemPalette::staticCount) : 0;
    default: return 0;
    }
}
