// The pointer on a real display, as the program sees it. While the cursor is hidden (the
// saver running) a move of the real pointer moves the program's cursor by as many pixels,
// whatever the zoom, so that the saver's threshold of three pixels means three pixels on
// the screen; the motion that the program's own cursor warps cause moves nothing. While the
// cursor is shown the program's cursor is where the real one points.
#pragma once

#include "host/shared/picture_fit.h"

#include <optional>

namespace platform::host {

struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

class PointerMotion {
public:
    explicit PointerMotion(const PictureFit& fit) : fit_(fit) { }

    void setCursorHidden(bool hidden) { hidden_ = hidden; }
    // The window changed size: its points now stand for other screen points.
    void refit(const PictureFit& fit)
    {
        fit_ = fit;
        lastWindow_.reset();
    }

    // The program's cursor for the real pointer at this window point.
    ScreenPoint moved(int windowX, int windowY);
    // The window moved by this much under a pointer that stayed: the window manager placing it
    // after it opened. The pointer's next report at its new window point moves nothing.
    void windowMoved(int dx, int dy);

    // The window point to warp the real pointer to for this program point.
    ScreenPoint warpTo(ScreenPoint point);

private:
    PictureFit fit_;
    bool hidden_ = false;
    std::optional<ScreenPoint> lastWindow_{};
    ScreenPoint cursor_{};
    std::optional<ScreenPoint> pendingWarp_{};
};

} // namespace platform::host
