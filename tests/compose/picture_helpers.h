// Pixel access for the still-picture tests: the screen, the Canvas and a loaded bitmap,
// read straight from the drawing service's surfaces.
#pragma once

#include "core/handle_table.h"
#include "core/surface.h"
#include "gdi/dc.h"
#include "gdi/display.h"
#include "platform/types.h"

#include <cstdint>

inline const platform::Surface& bitmapSurface(HBITMAP bitmap)
{
    static const platform::Surface none;
    auto* object = platform::handles().get<platform::gdi::BitmapObject>(bitmap.value(), platform::ObjectKind::Bitmap);
    return object ? object->surface : none;
}

// 0x00RRGGBB of a colour surface.
inline std::uint32_t colourAt(const platform::Surface& surface, int x, int y) { return surface.colourAt(x, y); }

// Whether a monochrome surface has a 1 (white) bit here.
inline bool monoWhite(const platform::Surface& surface, int x, int y)
{
    const std::uint8_t byte = surface.mono[static_cast<std::size_t>(y * surface.monoStride + x / 8)];
    return (byte >> (7 - x % 8)) & 1;
}

constexpr std::uint32_t whitePixel = 0xFFFFFF;
constexpr std::uint32_t blackPixel = 0x000000;
