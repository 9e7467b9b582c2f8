// Area-averaging scale-down: the spans are worked out once, and only the picture pixels under
// a changed rectangle are recomputed.
#include "host/shared/scale_down.h"

#include <algorithm>
#include <cassert>

namespace platform::host {

ScaledDownPicture::ScaledDownPicture(int screenWidth, int screenHeight, int width, int height)
    : screenWidth_(screenWidth), screenHeight_(screenHeight), columns_(spans(screenWidth, width)),
      rows_(spans(screenHeight, height)), picture_(Surface::makeColour(width, height))
{
    assert(width >= 1 && height >= 1 && width <= screenWidth && height <= screenHeight);
}

// Picture pixel i covers screen positions [i * screen, (i + 1) * screen) in units of
// 1 / picture; screen pixel j covers [j * picture, (j + 1) * picture).
std::vector<ScaledDownPicture::Span> ScaledDownPicture::spans(int screenSize, int pictureSize)
{
    std::vector<Span> result(static_cast<std::size_t>(pictureSize));
    for (int i = 0; i < pictureSize; ++i) {
        int start = i * screenSize, end = (i + 1) * screenSize;
        Span& span = result[std::size_t(i)];
        span.first = start / pictureSize;
        for (int j = span.first; j * pictureSize < end; ++j)
            span.coverage.push_back(std::min(end, (j + 1) * pictureSize) - std::max(start, j * pictureSize));
    }
    return result;
}

void ScaledDownPicture::computePixel(const Surface& screen, int x, int y)
{
    const Span& column = columns_[std::size_t(x)];
    const Span& row = rows_[std::size_t(y)];
    std::uint64_t red = 0, green = 0, blue = 0;
    for (std::size_t dy = 0; dy < row.coverage.size(); ++dy) {
        const std::uint32_t* source =
            screen.colour.data() + std::size_t(row.first + int(dy)) * std::size_t(screen.width) + column.first;
        for (std::size_t dx = 0; dx < column.coverage.size(); ++dx) {
            std::uint64_t weight = std::uint64_t(column.coverage[dx]) * std::uint64_t(row.coverage[dy]);
            red += weight * ((source[dx] >> 16) & 0xFF);
            green += weight * ((source[dx] >> 8) & 0xFF);
            blue += weight * (source[dx] & 0xFF);
        }
    }
    // The weights of one pixel add up to the screen's area; round to nearest.
    std::uint64_t area = std::uint64_t(screenWidth_) * std::uint64_t(screenHeight_);
    auto channel = [&](std::uint64_t sum) { return std::uint32_t((sum + area / 2) / area); };
    picture_.colour[std::size_t(y) * std::size_t(picture_.width) + std::size_t(x)] =
        channel(red) << 16 | channel(green) << 8 | channel(blue);
}

std::vector<RECT> ScaledDownPicture::update(const Surface& screen, std::span<const RECT> changed)
{
    assert(screen.width == screenWidth_ && screen.height == screenHeight_);
    std::vector<RECT> result;
    int width = picture_.width, height = picture_.height;
    for (const RECT& rect : changed) {
        int left = std::max<int>(rect.left, 0), top = std::max<int>(rect.top, 0);
        int right = std::min<int>(rect.right, screenWidth_), bottom = std::min<int>(rect.bottom, screenHeight_);
        if (left >= right || top >= bottom)
            continue;
        // Every picture pixel whose span meets the rectangle.
        RECT out{std::int16_t(left * width / screenWidth_), std::int16_t(top * height / screenHeight_),
                 std::int16_t((right * width + screenWidth_ - 1) / screenWidth_),
                 std::int16_t((bottom * height + screenHeight_ - 1) / screenHeight_)};
        for (int y = out.top; y < out.bottom; ++y)
            for (int x = out.left; x < out.right; ++x)
                computePixel(screen, x, y);
        result.push_back(out);
    }
    return result;
}

} // namespace platform::host
