// Pictures of bitmaps and contexts as PNG files, by way of the surface writer the build has.
#include "gdi/png.h"

#include "gdi/dc.h"
#include "gdi/display.h"

#include <algorithm>

namespace platform::gdi {

namespace {

// The screen pixels a window context covers, as a surface of their own.
Surface windowPart(const DeviceContext& dc)
{
    const Surface& screen = screenSurface();
    int right = dc.originX;
    int bottom = dc.originY;
    for (const Box& box : dc.visible.rects()) {
        right = std::max(right, box.right);
        bottom = std::max(bottom, box.bottom);
    }
    int left = std::clamp(dc.originX, 0, screen.width);
    int top = std::clamp(dc.originY, 0, screen.height);
    right = std::clamp(right, left, screen.width);
    bottom = std::clamp(bottom, top, screen.height);
    Surface part = Surface::makeColour(right - left, bottom - top);
    for (int y = 0; y < part.height; ++y)
        std::copy_n(&screen.colour[screen.pixelIndex(left, top + y)], part.width, &part.colour[part.pixelIndex(0, y)]);
    return part;
}

} // namespace

bool writePng(HBITMAP bitmap, const std::string& path)
{
    auto* object = handles().get<BitmapObject>(bitmap.value(), ObjectKind::Bitmap);
    return object && writePng(object->surface, path);
}

bool writePng(HDC handle, const std::string& path)
{
    DeviceContext* dc = findDC(handle);
    if (!dc)
        return false;
    if (dc->kind == DcKind::Window)
        return writePng(windowPart(*dc), path);
    const Surface* target = sourceSurface(*dc);
    return target && writePng(*target, path);
}

} // namespace platform::gdi
