// A small screen-compatible drawing context with its own bitmap, and pixel access to it, for
// the tests that drive the show's drawing steps without the program's resources.
#pragma once

#include "core/handle_table.h"
#include "core/surface.h"
#include "gdi/dc.h"
#include "gdi/display.h"
#include "platform/gdi.h"

#include <cstdint>

namespace textshow {

// A handle that names no live bitmap gives one shared empty surface instead of a null, so callers
// need no check. Otherwise the reference points into the bitmap's own object and ends with it.
inline const platform::Surface& surfaceOf(HBITMAP bitmap)
{
    static const platform::Surface none;
    auto* object = platform::handles().get<platform::gdi::BitmapObject>(bitmap.value(), platform::ObjectKind::Bitmap);
    return object ? object->surface : none;
}

// These are 0xRRGGBB, the order at() returns, while paint() takes a COLORREF with red in the low
// byte: a box painted RGB(255, 0, 0), which is 0x0000FF, is counted as red, 0xFF0000.
constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t red = 0xFF0000;
constexpr std::uint32_t green = 0x00FF00;
constexpr std::uint32_t blue = 0x0000FF;

class Canvas {
public:
    Canvas(HDC screen, int width, int height)
        : dc(CreateCompatibleDC(screen)), bitmap(CreateCompatibleBitmap(screen, width, height))
    {
        original = SelectObject(dc, bitmap);
        // BLACKNESS reads no source, hence the null context.
        BitBlt(dc, 0, 0, width, height, HDC(), 0, 0, BLACKNESS);
    }
    ~Canvas()
    {
        // A bitmap still selected into a context cannot be deleted, so the first one goes back
        // before both are freed.
        SelectObject(dc, original);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    std::uint32_t at(int x, int y) const
    {
        const platform::Surface& surface = surfaceOf(bitmap);
        return surface.colourAt(x, y) & 0xFFFFFF;
    }
    // Pixels of COLOUR in [left, right) x [top, bottom).
    int count(std::uint32_t colour, int left, int top, int right, int bottom) const
    {
        int found = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                found += at(x, y) == colour;
        return found;
    }
    void paint(int left, int top, int right, int bottom, COLORREF colour)
    {
        // A null region lifts a clip left by an earlier drawing step, so the whole box is filled;
        // the clip is not put back.
        SelectClipRgn(dc, HRGN());
        RECT box{std::int16_t(left), std::int16_t(top), std::int16_t(right), std::int16_t(bottom)};
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &box, brush);
        DeleteObject(brush);
    }

    HDC dc;
    HBITMAP bitmap;
    HBITMAP original;
};

} // namespace textshow
