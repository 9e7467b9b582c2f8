// Nearest-colour mapping for the palette and 16-colour display depths.
#include "gdi/colour.h"

#include "gdi/display.h"
#include "gdi/system_palette.h"

#include <array>
#include <limits>

namespace platform::gdi {

namespace {

constexpr std::array<PALETTEENTRY, 16> vga = {{
    {0, 0, 0, 0},
    {128, 0, 0, 0},
    {0, 128, 0, 0},
    {128, 128, 0, 0},
    {0, 0, 128, 0},
    {128, 0, 128, 0},
    {0, 128, 128, 0},
    {192, 192, 192, 0},
    {128, 128, 128, 0},
    {255, 0, 0, 0},
    {0, 255, 0, 0},
    {255, 255, 0, 0},
    {0, 0, 255, 0},
    {255, 0, 255, 0},
    {0, 255, 255, 0},
    {255, 255, 255, 0},
}};

// Compares squared distances without a root, since only their order matters. The largest, black
// against white, is 3 * 255 * 255 = 195075, well inside an int.
int squaredDistance(const PALETTEENTRY& entry, COLORREF colour)
{
    int red = entry.peRed - GetRValue(colour);
    int green = entry.peGreen - GetGValue(colour);
    int blue = entry.peBlue - GetBValue(colour);
    return red * red + green * green + blue * blue;
}

std::uint32_t entryPixel(const PALETTEENTRY& entry)
{
    return exactPixel(RGB(entry.peRed, entry.peGreen, entry.peBlue));
}

} // namespace

// Keeps the best index so far and replaces it only for a strictly smaller distance, so the first
// of equals wins: against the VGA colours, RGB(64, 0, 0) is 4096 from both black and (128, 0, 0)
// and gives index 0. An exact match ends the search. An empty list also gives 0, so a caller that
// indexes with the result needs at least one entry.
std::size_t nearestEntry(std::span<const PALETTEENTRY> entries, COLORREF colour)
{
    std::size_t best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < entries.size() && bestDistance > 0; ++i) {
        int distance = squaredDistance(entries[i], colour);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

std::span<const PALETTEENTRY> vgaColours() { return vga; }

std::uint32_t screenPixel(COLORREF colour)
{
    switch (displayDepth()) {
    case 8: {
        auto entries = systemPalette().used();
        // The result is the chosen entry's colour as 0x00RRGGBB, not its index, so pixels have one
        // form at all depths.
        return entryPixel(entries[nearestEntry(entries, colour)]);
    }
    case 4: return entryPixel(vga[nearestEntry(vga, colour)]);
    default: return exactPixel(colour);
    }
}

} // namespace platform::gdi
