// Making bitmaps: the format a context's device draws in, and registering new pixels.
#pragma once

#include "core/surface.h"
#include "gdi/dc.h"

namespace platform::gdi {

// The largest bitmap side and pixel count the service makes.
constexpr int maxBitmapSide = 0x7FFF;
constexpr std::int64_t maxBitmapPixels = 1 << 24;

// Colour for a window context or a memory context holding a colour bitmap; monochrome for a
// memory context holding a monochrome one.
PixelFormat deviceFormat(DeviceContext& dc);

bool bitmapSizeAllowed(std::int64_t width, std::int64_t height);

// The handle of a new bitmap object with these pixels, 0 when the table refuses it.
HBITMAP addBitmap(Surface pixels);

} // namespace platform::gdi
