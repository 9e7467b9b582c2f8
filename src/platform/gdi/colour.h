// How colours become pixels: the exact 0x00RRGGBB form, and the display depth's mapping to
// the nearest colour of the system palette (8 bits) or of the 16 VGA colours (4 bits).
#pragma once

#include "platform/gdi.h"
#include "platform/types.h"

#include <cstdint>
#include <span>

namespace platform::gdi {

constexpr std::uint32_t pixelMask = 0x00FFFFFF;

constexpr std::uint32_t exactPixel(COLORREF colour)
{
    return (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

constexpr COLORREF colourOfPixel(std::uint32_t pixel)
{
    return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
}

// Whether the colour is nearer to white than to black: the bit it becomes on a monochrome surface.
constexpr bool nearerWhite(COLORREF colour)
{
    return 2 * (GetRValue(colour) + GetGValue(colour) + GetBValue(colour)) > 3 * 255;
}

// The index of the entry nearest to the colour (squared RGB distance, the first of equals).
std::size_t nearestEntry(std::span<const PALETTEENTRY> entries, COLORREF colour);

// The pixel a colour becomes on a colour surface at the current display depth.
std::uint32_t screenPixel(COLORREF colour);

// The 16 colours of a 4-bit display.
std::span<const PALETTEENTRY> vgaColours();

} // namespace platform::gdi
