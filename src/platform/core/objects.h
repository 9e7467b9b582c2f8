// The kinds of object the layer hands out handles for, and the live counts per kind that
// leak checks read.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

enum class ObjectKind : unsigned char {
    Window,
    DC,
    Bitmap,
    Brush,
    Font,
    Region,
    Palette,
    Pen,
    Global,
    Resource,
    Icon,
    Cursor,
    ProcInstance,
    Count
};

// Objects of this kind alive now; stock objects are not counted.
int liveObjects(ObjectKind kind);

// Live drawing objects: contexts, bitmaps, brushes, fonts, regions, palettes and pens.
int liveDrawingObjects();

std::string_view objectKindName(ObjectKind kind);
std::optional<ObjectKind> objectKindFromName(std::string_view name);

} // namespace platform
