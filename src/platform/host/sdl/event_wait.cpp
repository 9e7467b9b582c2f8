// The choice of wait for a window, and SDL's own wait where the display is not X11.
#include "host/sdl/event_wait.h"

namespace platform::host {
namespace {

class SdlEventWait final : public EventWait {
public:
    // A millisecond more than asked: SDL counts the timeout down on a clock of its own that
    // may tick over just after the call, and waking a little early would only mean sleeping
    // again.
    bool next(SDL_Event& event, int timeout) override
    {
        return SDL_WaitEventTimeout(&event, timeout > 0 ? timeout + 1 : timeout) != 0;
    }
};

} // namespace

std::unique_ptr<EventWait> makeEventWait(SDL_Window* window)
{
    if (auto direct = makeX11EventWait(window))
        return direct;
    return std::make_unique<SdlEventWait>();
}

} // namespace platform::host
