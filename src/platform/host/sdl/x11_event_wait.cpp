// Waiting on the X11 display connection: SDL reads it only once poll says it holds something.
#include "host/sdl/event_wait.h"

#include <cerrno>
#include <poll.h>

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <SDL_syswm.h>

namespace platform::host {
namespace {

bool takeQueued(SDL_Event& event) { return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0; }

class X11EventWait final : public EventWait {
public:
    explicit X11EventWait(Display* display) : display_(display) { }

    bool next(SDL_Event& event, int timeout) override
    {
        for (;;) {
            if (takeQueued(event))
                return true;
            // XPending sends what is buffered and takes into Xlib's queue whatever the
            // connection already read; once it finds nothing, the socket alone says whether
            // more comes.
            if (XPending(display_) == 0 && !readable(timeout))
                return false;
            SDL_PumpEvents();
            // What came may be nothing SDL passes on. With a timeout the caller counts down
            // what is left; without one the wait goes on.
            if (timeout >= 0)
                return takeQueued(event);
        }
    }

private:
    bool readable(int timeout)
    {
        if (timeout == 0)
            return false;
        pollfd connection{.fd = ConnectionNumber(display_), .events = POLLIN, .revents = 0};
        int ready;
        do
            ready = ::poll(&connection, 1, timeout);
        while (ready < 0 && errno == EINTR && timeout < 0);
        // A connection that failed reads as ready: SDL's read then meets the error.
        return ready != 0;
    }

    Display* display_;
};

} // namespace

std::unique_ptr<EventWait> makeX11EventWait(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    return std::make_unique<X11EventWait>(info.info.x11.display);
}

} // namespace platform::host
