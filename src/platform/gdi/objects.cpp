// Selecting, describing and deleting drawing objects; brushes; the stock-object lookup.
#include "gdi/brush.h"
#include "gdi/dc.h"
#include "gdi/display.h"
#include "gdi/font.h"
#include "gdi/palette.h"
#include "gdi/stock.h"
#include "platform/gdi.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace platform::gdi {

// Resolves handles through the shared handle table and acts on what it finds: selecting swaps a
// handle held in a device context, describing copies a record out, and deleting takes the object
// from the table. The untyped SelectObject looks up the kind and forwards to the overload for it.
// Deletion and bitmap selection both consult selectedAnywhere, so an object still selected is not
// removed, and a bitmap that is not permanent is refused while another context holds it.
std::optional<COLORREF> brushColour(HBRUSH brush)
{
    auto* object = handles().get<BrushObject>(brush.value(), ObjectKind::Brush);
    return object ? object->colour : std::nullopt;
}

namespace {

// What GetObject reports of a bitmap: the bits per pixel of the display for colour ones,
// rows padded to 2 bytes as the classic record has them.
BITMAP describeBitmap(const Surface& surface)
{
    int bits = surface.format == PixelFormat::Mono1 ? 1 : displayDepth();
    BITMAP record{};
    record.bmWidth = static_cast<std::int16_t>(surface.width);
    record.bmHeight = static_cast<std::int16_t>(surface.height);
    // Rounds each row up to whole 16-bit words: 17 mono pixels give (17 + 15) / 16 * 2 = 4 bytes,
    // and 3 pixels at 8 bits give (24 + 15) / 16 * 2 = 4.
    record.bmWidthBytes = static_cast<std::int16_t>((surface.width * bits + 15) / 16 * 2);
    record.bmPlanes = 1;
    record.bmBitsPixel = static_cast<BYTE>(bits);
    return record;
}

template <class Record>
int copyRecord(const Record& record, int size, void* out)
{
    // A null buffer asks only for the size the record needs.
    if (!out)
        return static_cast<int>(sizeof(Record));
    // A short buffer receives the leading part of the record, and a negative size copies nothing.
    int copied = std::clamp(size, 0, static_cast<int>(sizeof(Record)));
    std::memcpy(out, &record, static_cast<std::size_t>(copied));
    return copied;
}

bool heldByOtherContext(HBITMAP bitmap, const DeviceContext& except)
{
    // Permanent bitmaps may sit in several contexts at once. Reselecting the bitmap this context
    // already holds is let through here, because selectedAnywhere takes no context to leave out.
    if (handles().isPermanent(bitmap.value()) || except.bitmap == bitmap)
        return false;
    return selectedAnywhere(bitmap);
}

} // namespace

} // namespace platform::gdi

using namespace platform;
using namespace platform::gdi;

HBITMAP SelectObject(HDC dc, HBITMAP bitmap)
{
    auto* context = findDC(dc);
    if (!context || context->kind != DcKind::Memory || !handles().find(bitmap.value(), ObjectKind::Bitmap))
        return HBITMAP();
    if (heldByOtherContext(bitmap, *context))
        return HBITMAP();
    return std::exchange(context->bitmap, bitmap);
}

HBRUSH SelectObject(HDC dc, HBRUSH brush)
{
    auto* context = findDC(dc);
    if (!context || !handles().find(brush.value(), ObjectKind::Brush))
        return HBRUSH();
    return std::exchange(context->brush, brush);
}

HFONT SelectObject(HDC dc, HFONT font)
{
    auto* context = findDC(dc);
    if (!context || !handles().find(font.value(), ObjectKind::Font))
        return HFONT();
    return std::exchange(context->font, font);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    // A handle without a kind becomes Count, which no case names, so it gets the same null result
    // as a region or a palette.
    switch (handles().kindOf(object.value()).value_or(ObjectKind::Count)) {
    case ObjectKind::Bitmap: return SelectObject(dc, HBITMAP(object));
    case ObjectKind::Brush: return SelectObject(dc, HBRUSH(object));
    case ObjectKind::Font: return SelectObject(dc, HFONT(object));
    default: return HGDIOBJ();
    }
}

BOOL DeleteObject(HGDIOBJ object)
{
    auto kind = handles().kindOf(object.value());
    bool drawingObject =
        kind && (*kind == ObjectKind::Bitmap || *kind == ObjectKind::Brush || *kind == ObjectKind::Font ||
                 *kind == ObjectKind::Region || *kind == ObjectKind::Palette || *kind == ObjectKind::Pen);
    // Past this test kind is known to hold a value, which the dereference below depends on.
    if (!drawingObject || selectedAnywhere(object))
        return FALSE;
    return handles().remove(object.value(), *kind) ? TRUE : FALSE;
}

int GetObject(HGDIOBJ object, int size, void* record)
{
    WORD value = object.value();
    if (auto* bitmap = handles().get<BitmapObject>(value, ObjectKind::Bitmap))
        return copyRecord(describeBitmap(bitmap->surface), size, record);
    if (auto* brush = handles().get<BrushObject>(value, ObjectKind::Brush)) {
        // A brush without a colour is reported as BS_NULL with colour 0.
        LOGBRUSH logical{brush->colour ? BS_SOLID : BS_NULL, brush->colour.value_or(0), 0};
        return copyRecord(logical, size, record);
    }
    // The record of a palette is just its entry count, as one WORD.
    if (auto* palette = handles().get<PaletteObject>(value, ObjectKind::Palette))
        return copyRecord(static_cast<WORD>(palette->entries.size()), size, record);
    if (auto* font = handles().get<FontObject>(value, ObjectKind::Font))
        return copyRecord(font->request, size, record);
    return 0;
}

HGDIOBJ GetStockObject(int index) { return stockObject(index); }

HBRUSH CreateSolidBrush(COLORREF colour)
{
    // Only the low three bytes are kept, so 0x02123456 is stored as 0x123456.
    return HBRUSH(handles().add(ObjectKind::Brush, std::make_unique<BrushObject>(colour & 0xFFFFFF)));
}
