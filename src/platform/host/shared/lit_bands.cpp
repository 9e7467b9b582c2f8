// Cutting changed rectangles to the columns of each band of rows that are lit, or were.
#include "host/shared/lit_bands.h"

#include <algorithm>
#include <cstdint>

namespace platform::host {
namespace {

// The columns from the first to past the last lit pixel of the rows [top, bottom) in
// [left, right); an empty pair when none is lit.
std::pair<int, int> litColumns(const Surface& picture, int left, int top, int right, int bottom)
{
    int first = right, last = left;
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* row = picture.colour.data() + std::size_t(y) * std::size_t(picture.width);
        for (int x = left; x < first; ++x)
            if (row[x] & 0xFFFFFF) {
                first = x;
                break;
            }
        for (int x = right - 1; x >= std::max(last, first); --x)
            if (row[x] & 0xFFFFFF) {
                last = x + 1;
                break;
            }
    }
    return first < last ? std::pair{first, last} : std::pair{0, 0};
}

} // namespace

const std::vector<RECT>& LitBands::needed(const Surface& picture, const std::vector<RECT>& changed)
{
    lit_.resize(std::size_t((picture.height + bandRows - 1) / bandRows));
    std::vector<RECT>& needed = needed_;
    needed.clear();
    for (const RECT& rect : changed) {
        findBands(picture, rect);
        const std::vector<RECT>& bands = bands_;
        if (bands.empty())
            continue;
        // Each rectangle is one request to the display: a tick's small changes go as they
        // came, and a large one lit for the most part as its box; only a large one mostly
        // black, as a first paint or an exposure, goes as its bands.
        std::int64_t rectArea = std::int64_t(rect.right - rect.left) * (rect.bottom - rect.top);
        if (8 * rectArea < std::int64_t(picture.width) * picture.height) {
            needed.push_back(RECT{std::int16_t(std::max<int>(rect.left, 0)), std::int16_t(std::max<int>(rect.top, 0)),
                                  std::int16_t(std::min<int>(rect.right, picture.width)),
                                  std::int16_t(std::min<int>(rect.bottom, picture.height))});
            continue;
        }
        RECT box = bands.front();
        std::int64_t area = 0;
        for (const RECT& band : bands) {
            box = RECT{std::min(box.left, band.left), box.top, std::max(box.right, band.right), band.bottom};
            area += std::int64_t(band.right - band.left) * (band.bottom - band.top);
        }
        if (2 * area >= std::int64_t(box.right - box.left) * (box.bottom - box.top))
            needed.push_back(box);
        else
            needed.insert(needed.end(), bands.begin(), bands.end());
    }
    return needed;
}

// Into bands_: the bands of the rectangle to send, as needed says.
void LitBands::findBands(const Surface& picture, const RECT& rect)
{
    std::vector<RECT>& needed = bands_;
    needed.clear();
    int left = std::clamp<int>(rect.left, 0, picture.width), right = std::clamp<int>(rect.right, 0, picture.width);
    int top = std::clamp<int>(rect.top, 0, picture.height);
    int bottom = std::clamp<int>(rect.bottom, 0, picture.height);
    for (int bandTop = top; bandTop < bottom;) {
        int bandBottom = std::min(bottom, (bandTop / bandRows + 1) * bandRows);
        Columns& shown = lit_[std::size_t(bandTop / bandRows)];
        auto [first, last] = litColumns(picture, left, bandTop, right, bandBottom);
        // What may have been shown lit there is covered again, black now or not.
        int shownLeft = std::max(left, shown.left), shownRight = std::min(right, shown.right);
        if (shownLeft < shownRight) {
            first = first < last ? std::min(first, shownLeft) : shownLeft;
            last = std::max(last, shownRight);
        }
        if (first < last) {
            bool continues = !needed.empty() && needed.back().left == first && needed.back().right == last &&
                             needed.back().bottom == bandTop;
            if (continues)
                needed.back().bottom = std::int16_t(bandBottom);
            else
                needed.push_back(
                    RECT{std::int16_t(first), std::int16_t(bandTop), std::int16_t(last), std::int16_t(bandBottom)});
            bool empty = shown.left >= shown.right;
            shown.left = empty ? first : std::min(shown.left, first);
            shown.right = empty ? last : std::max(shown.right, last);
        }
        bandTop = bandBottom;
    }
}

} // namespace platform::host
