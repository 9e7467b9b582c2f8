// --fps: the ticks of the last second and the CPU time the process used in it, in the bottom
// left corner of the picture, as the other hacks show their frame rate.
#pragma once

#include "host/host.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace platform::host {

class FpsOverlay {
public:
    FpsOverlay();

    // One timer message was handled; true when a second has passed and the figures changed.
    bool countTick();

    // The picture to show: a copy of `picture` with the figures drawn over its corner. The
    // figures' box joins `changed` when it was drawn over or its figures changed.
    const Surface& compose(const Surface& picture, std::vector<RECT>& changed);

private:
    void copyRect(const Surface& picture, const RECT& rect);
    // False when the layer has no face for the figures: the picture is then shown alone.
    bool drawBox();

    Surface copy_{};
    std::vector<std::string> lines_{"Ticks/s: --", "CPU: --"};
    bool linesChanged_ = true;
    RECT box_{};
    int ticks_ = 0;
    std::chrono::steady_clock::time_point periodStart_;
    double cpuAtStart_ = 0;
};

} // namespace platform::host
