// Pointer motion at the real display's resolution while the cursor is hidden.
#include "host/shared/pointer_motion.h"

#include <algorithm>

namespace platform::host {

// Turns window positions into the program's cursor: moved adds differences while the cursor is
// hidden and maps the point directly otherwise, and the other two methods adjust the remembered
// points it compares with.
ScreenPoint PointerMotion::moved(int windowX, int windowY)
{
    ScreenPoint window{windowX, windowY};
    if (pendingWarp_ && *pendingWarp_ == window) {
        pendingWarp_.reset();
        lastWindow_ = window;
        return cursor_;
    }
    if (hidden_ && lastWindow_) {
        cursor_.x = std::clamp(cursor_.x + window.x - lastWindow_->x, 0, fit_.screenWidth - 1);
        cursor_.y = std::clamp(cursor_.y + window.y - lastWindow_->y, 0, fit_.screenHeight - 1);
    } else {
        windowToScreen(fit_, windowX, windowY);
        cursor_ = ScreenPoint{windowX, windowY};
    }
    lastWindow_ = window;
    return cursor_;
}

void PointerMotion::windowMoved(int dx, int dy)
{
    for (std::optional<ScreenPoint>* point : {&lastWindow_, &pendingWarp_})
        if (*point) {
            (*point)->x -= dx;
            (*point)->y -= dy;
        }
}

ScreenPoint PointerMotion::warpTo(ScreenPoint point)
{
    cursor_ = point;
    screenToWindow(fit_, point.x, point.y);
    // lastWindow_ stays as it was: until a report at exactly this point arrives, hidden motion is
    // still measured from the last reported position.
    pendingWarp_ = point;
    return point;
}

} // namespace platform::host
