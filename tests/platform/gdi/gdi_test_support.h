// Shared helpers of the gdi tests: a fresh display per test, and pixel access to bitmaps.
#pragma once

#include "gdi/colour.h"
#include "gdi/dc.h"
#include "gdi/display.h"
#include "gdi/mono.h"
#include "host/host.h"
#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gditest {

using platform::Surface;
using platform::gdi::BitmapObject;

inline Surface& surfaceOf(HBITMAP bitmap)
{
    auto* object = platform::handles().get<BitmapObject>(bitmap.value(), platform::ObjectKind::Bitmap);
    if (!object)
        throw std::runtime_error("not a bitmap");
    return object->surface;
}

// The colour of a colour bitmap's pixel, or white/black for a monochrome one.
inline COLORREF pixelAt(HBITMAP bitmap, int x, int y)
{
    const Surface& surface = surfaceOf(bitmap);
    if (surface.format == platform::PixelFormat::Mono1)
        return platform::gdi::bitAt(platform::gdi::monoRow(surface, y), x) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    std::uint32_t pixel = surface.colourAt(x, y);
    return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
}

// Rows of a bitmap as text, one character per pixel: '#' for black, '.' for white, else '?'.
inline std::vector<std::string> picture(HBITMAP bitmap)
{
    const Surface& surface = surfaceOf(bitmap);
    std::vector<std::string> rows;
    for (int y = 0; y < surface.height; ++y) {
        std::string row;
        for (int x = 0; x < surface.width; ++x) {
            COLORREF colour = pixelAt(bitmap, x, y);
            row += colour == RGB(0, 0, 0) ? '#' : colour == RGB(255, 255, 255) ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// A memory context holding a bitmap of its own, freed again at the end of the test.
struct MemoryCanvas {
    HDC dc;
    HBITMAP bitmap;
    HBITMAP original;

    MemoryCanvas(HBITMAP own) : dc(CreateCompatibleDC(HDC())), bitmap(own) { original = SelectObject(dc, bitmap); }
    ~MemoryCanvas()
    {
        SelectObject(dc, original);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    void fill(COLORREF colour)
    {
        const Surface& surface = surfaceOf(bitmap);
        RECT all{0, 0, static_cast<std::int16_t>(surface.width), static_cast<std::int16_t>(surface.height)};
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
    COLORREF at(int x, int y) const { return pixelAt(bitmap, x, y); }
};

inline HBITMAP colourBitmap(int width, int height)
{
    HDC screen = platform::gdi::createWindowDC(0, 0, {});
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    platform::gdi::releaseWindowDC(screen);
    return bitmap;
}

inline HBITMAP monoBitmap(int width, int height) { return CreateBitmap(width, height, 1, 1, nullptr); }

// Every test starts on a fresh 24-bit display without injected faults, and ends without leaks.
class GdiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::clearFaults();
        platform::gdi::initDisplay(64, 48, 24);
        liveAtStart_ = platform::liveDrawingObjects();
    }
    void TearDown() override
    {
        platform::clearFaults();
        EXPECT_EQ(platform::liveDrawingObjects(), liveAtStart_) << "drawing objects leaked";
    }

private:
    int liveAtStart_ = 0;
};

} // namespace gditest
