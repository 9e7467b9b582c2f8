// Pictures of surfaces as PNG files: what the headless host captures and tests look at.
#pragma once

#include "host/host.h"

#include <string>

namespace platform::gdi {

// The surface's own writer and pngAvailable are the hosts' too: host/host.h declares them.
// A bitmap's pixels; false for a bad handle.
bool writePng(HBITMAP bitmap, const std::string& path);
// A memory context's selected bitmap, or the part of the screen a window context may draw on
// (from its origin to the far corner of its visible rectangles).
bool writePng(HDC dc, const std::string& path);

} // namespace platform::gdi
