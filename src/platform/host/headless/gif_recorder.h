// --record: the show as an animated GIF at its own pace, one frame a tick of 10 centiseconds.
// A frame holds only the box that changed since the one before, and a tick that changed
// nothing lengthens the frame before it. The palette is made at the end from every colour the
// show used, so a show of 256 colours or fewer (as at 8-bit depth) is recorded exactly.
#pragma once

#include "core/surface.h"
#include "platform/types.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::host {

class GifRecorder {
public:
    explicit GifRecorder(std::string path) : path_(std::move(path)) { }

    // After each tick, the screen as it now stands.
    void addTick(const Surface& screen);

    // Writes the file; a message when it cannot be written.
    std::optional<std::string> finish();

    // Colours beyond the 256 of one palette, each drawn as the nearest of the palette.
    std::size_t coloursApproximated() const { return approximated_; }

private:
    struct Frame {
        RECT box{};
        std::vector<std::uint32_t> pixels{}; // 0x00RRGGBB, rows of the box
        int ticks = 1;
    };
    std::optional<RECT> changedBox(const Surface& screen) const;

    std::string path_;
    Surface previous_{};
    std::vector<Frame> frames_{};
    std::size_t approximated_ = 0;
};

} // namespace platform::host
