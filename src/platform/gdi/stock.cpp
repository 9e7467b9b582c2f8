// Stock brushes, fonts, the default palette and the default bitmap of memory contexts.
#include "gdi/stock.h"

#include "gdi/brush.h"
#include "gdi/dc.h"
#include "gdi/font.h"
#include "gdi/palette.h"
#include "gdi/system_palette.h"

#include <array>
#include <memory>

namespace platform::gdi {

namespace {

// An empty optional makes the brush behind NULL_BRUSH; the other callers pass a colour.
WORD permanentBrush(std::optional<COLORREF> colour)
{
    return handles().addPermanent(ObjectKind::Brush, std::make_unique<BrushObject>(colour));
}

WORD permanentDefaultPalette()
{
    // A palette of its own, not systemPalette(), so the default palette holds just the 20 static
    // colours whatever has been realised so far. The span points into fresh, so the vector must
    // copy the entries before this returns.
    SystemPalette fresh;
    auto colours = fresh.used();
    return handles().addPermanent(ObjectKind::Palette, std::make_unique<PaletteObject>(
                                                           std::vector<PALETTEENTRY>(colours.begin(), colours.end())));
}

struct StockTable {
    // Starts as zeros, so an index the constructor does not set, such as those of the pens, gives
    // a null handle from stockObject.
    std::array<WORD, 17> objects{};

    StockTable()
    {
        objects[WHITE_BRUSH] = permanentBrush(RGB(255, 255, 255));
        objects[LTGRAY_BRUSH] = permanentBrush(RGB(192, 192, 192));
        objects[GRAY_BRUSH] = permanentBrush(RGB(128, 128, 128));
        objects[DKGRAY_BRUSH] = permanentBrush(RGB(64, 64, 64));
        objects[BLACK_BRUSH] = permanentBrush(RGB(0, 0, 0));
        objects[NULL_BRUSH] = permanentBrush(std::nullopt);
        // Every stock font is the system font: the service has one face for all of them.
        constexpr std::size_t fonts[] = {OEM_FIXED_FONT, ANSI_FIXED_FONT,     ANSI_VAR_FONT,
                                         SYSTEM_FONT,    DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT};
        for (std::size_t font : fonts)
            objects[font] = systemFont().value();
        objects[DEFAULT_PALETTE] = permanentDefaultPalette();
    }
};

StockTable& stockTable()
{
    // Built on the first call, not at program start, because the constructor needs handles() and
    // systemFont().
    static StockTable table;
    return table;
}

} // namespace

HGDIOBJ stockObject(int index)
{
    const auto& objects = stockTable().objects;
    // The sign is tested before the cast below, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(objects.size()))
        return HGDIOBJ();
    return HGDIOBJ(objects[static_cast<std::size_t>(index)]);
}

HBITMAP defaultBitmap()
{
    static const WORD bitmap =
        handles().addPermanent(ObjectKind::Bitmap, std::make_unique<BitmapObject>(Surface::makeMono(1, 1)));
    return HBITMAP(bitmap);
}

} // namespace platform::gdi
