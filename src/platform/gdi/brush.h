// Brushes: one colour, or none at all (the hollow brush, which paints nothing).
#pragma once

#include "core/handle_table.h"
#include "platform/types.h"

#include <optional>

namespace platform::gdi {

// What the handle table keeps behind an HBRUSH (ObjectKind::Brush).
struct BrushObject : Object {
    explicit BrushObject(std::optional<COLORREF> paint) : colour(paint) { }
    std::optional<COLORREF> colour;
};

// The brush's colour; none for a hollow brush or a bad handle.
std::optional<COLORREF> brushColour(HBRUSH brush);

} // namespace platform::gdi
