// The virtual screen scaled down, with smooth filtering, into a picture for a window smaller
// than the design: each picture pixel is the area-weighted mean of the screen pixels it covers.
#pragma once

#include "host/host.h"

#include <span>
#include <vector>

namespace platform::host {

class ScaledDownPicture {
public:
    ScaledDownPicture(int screenWidth, int screenHeight, int width, int height);

    // Recomputes the picture under the screen's changed rectangles and gives the picture's
    // rectangles that were recomputed.
    std::vector<RECT> update(const Surface& screen, std::span<const RECT> changed);
    const Surface& picture() const { return picture_; }

private:
    // The screen pixels one picture column (or row) covers, and how much of each, in units
    // whose sum over the span is the screen's size.
    struct Span {
        int first = 0;
        std::vector<int> coverage{};
    };
    static std::vector<Span> spans(int screenSize, int pictureSize);
    void computePixel(const Surface& screen, int x, int y);

    int screenWidth_;
    int screenHeight_;
    std::vector<Span> columns_;
    std::vector<Span> rows_;
    Surface picture_;
};

} // namespace platform::host
