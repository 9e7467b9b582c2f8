// What of the picture must reach the window: a window is black where nothing lit was shown
// since it was cleared (its background paints it so), so black pixels there need not be sent.
// The first paint of a black screen, or an exposure, then sends only the parts that are lit.
#pragma once

#include "host/host.h"

#include <vector>

namespace platform::host {

class LitBands {
public:
    // The window is black all over (cleared, or just mapped).
    void clear() { lit_.clear(); }
    // The parts of the changed rectangles that must be sent: in each band of rows, the columns
    // from the first to the last pixel that is lit now or may have been shown lit before. A
    // rectangle under an eighth of the picture, or whose bands cover half its box or more, is
    // sent as one. Valid until the next call: a tick reuses the lists of the last.
    const std::vector<RECT>& needed(const Surface& picture, const std::vector<RECT>& changed);

private:
    void findBands(const Surface& picture, const RECT& rect);
    static constexpr int bandRows = 8;
    struct Columns {
        int left = 0;
        int right = 0; // empty when left == right
    };
    std::vector<Columns> lit_{}; // by band: the columns that may show lit pixels
    std::vector<RECT> needed_{};
    std::vector<RECT> bands_{}; // of one changed rectangle
};

} // namespace platform::host
