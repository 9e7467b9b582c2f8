// A small 24-bit screen and a window context on it, for reading back what text operations draw.
#pragma once

#include "gdi/colour.h"
#include "gdi/display.h"
#include "host/host.h"
#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::gdi {

class TextCanvas : public ::testing::Test {
protected:
    static constexpr int width = 160;
    static constexpr int height = 48;
    static constexpr COLORREF paper = RGB(0, 0, 255);

    void SetUp() override
    {
        initDisplay(width, height, 24);
        dc = createWindowDC(0, 0, {RECT{0, 0, width, height}});
        ASSERT_TRUE(dc);
        clear();
    }

    // Paper all over, and no clip.
    void clear()
    {
        SelectClipRgn(dc, HRGN());
        HBRUSH brush = CreateSolidBrush(paper);
        RECT all{0, 0, width, height};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
    void TearDown() override { releaseWindowDC(dc); }

    COLORREF pixel(int x, int y) const
    {
        const Surface& screen = screenSurface();
        return colourOfPixel(screen.colour[static_cast<std::size_t>(y * screen.width + x)]);
    }

    // Rows of the area: '#' for the text colour, 'o' for the background colour, '.' for the
    // untouched paper and '?' for anything else.
    std::vector<std::string> picture(int left, int top, int right, int bottom, COLORREF text, COLORREF background) const
    {
        std::vector<std::string> rows;
        for (int y = top; y < bottom; ++y) {
            std::string row;
            for (int x = left; x < right; ++x) {
                COLORREF found = pixel(x, y);
                row += found == text ? '#' : found == background ? 'o' : found == paper ? '.' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }

    int countOf(COLORREF colour) const
    {
        int count = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                count += pixel(x, y) == colour;
        return count;
    }

    HDC dc;
};

// A font in the show's form: every field zero except the height.
inline HFONT templateFont(int cellHeight)
{
    LOGFONT font{};
    font.lfHeight = static_cast<std::int16_t>(cellHeight);
    return CreateFontIndirect(&font);
}

inline int extentWidth(HDC dc, const std::string& text)
{
    return LOWORD(GetTextExtent(dc, text.data(), static_cast<int>(text.size())));
}
inline int extentHeight(HDC dc, const std::string& text)
{
    return HIWORD(GetTextExtent(dc, text.data(), static_cast<int>(text.size())));
}

} // namespace platform::gdi
