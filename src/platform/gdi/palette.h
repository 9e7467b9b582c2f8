// Logical palettes: the colours a program asks the display for.
#pragma once

#include "core/handle_table.h"
#include "platform/gdi.h"

#include <vector>

namespace platform::gdi {

// What the handle table keeps behind an HPALETTE (ObjectKind::Palette).
struct PaletteObject : Object {
    explicit PaletteObject(std::vector<PALETTEENTRY> colours) : entries(std::move(colours)) { }
    std::vector<PALETTEENTRY> entries;
};

} // namespace platform::gdi
