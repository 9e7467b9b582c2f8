// Waiting on the X11 display connection: SDL reads it only once poll says it holds something.
#include "host/sdl/event_wait.h"

#include <cerrno>
#include <cstdint>
#include <optional>
#include <poll.h>

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <SDL_syswm.h>
#include <X11/Xlib-xcb.h>

namespace platform::host {
namespace {

bool takeQueued(SDL_Event& event) { return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0; }

class X11EventWait final : public EventWait {
public:
    explicit X11EventWait(Display* display) : display_(display), connection_(XGetXCBConnection(display)) { }

    bool next(SDL_Event& event, int timeout) override
    {
        for (;;) {
            if (takeQueued(event))
                return true;
            if (!arrived(timeout))
                return false;
            SDL_PumpEvents();
            // What came may be nothing SDL passes on. With a timeout the caller counts down
            // what is left; without one the wait goes on.
            if (timeout >= 0)
                return takeQueued(event);
        }
    }

    void flush() override
    {
        // XFlush also takes into Xlib's queue whatever the connection has read.
        XFlush(display_);
        drained_ = connectionState();
    }

private:
    // How far the connection has got: requests made, bytes read from the server.
    struct State {
        unsigned long nextRequest;
        std::uint64_t bytesRead;
        bool operator==(const State&) const = default;
    };

    State connectionState() const { return State{NextRequest(display_), xcb_total_read(connection_)}; }

    // Whether events wait in Xlib's queue or on the socket, waiting at most timeout for them.
    bool arrived(int timeout)
    {
        // Since the connection was last flushed and everything it read taken into Xlib's queue,
        // no request made and nothing read (by Xlib, or by xcb on its own): poll on the socket
        // alone says whether more comes, and the read that would find nothing is spared.
        if (drained_ != connectionState() || QLength(display_) > 0) {
            // XPending sends what is buffered and takes into Xlib's queue whatever the
            // connection already read (with events queued it does neither, and says so).
            if (XPending(display_) > 0) {
                drained_.reset();
                return true;
            }
            drained_ = connectionState();
            if (timeout == 0)
                return false; // it has just read the socket
        }
        return readable(timeout);
    }

    bool readable(int timeout)
    {
        pollfd connection{.fd = ConnectionNumber(display_), .events = POLLIN, .revents = 0};
        int ready;
        do
            ready = ::poll(&connection, 1, timeout);
        while (ready < 0 && errno == EINTR && timeout < 0);
        // A connection that failed reads as ready: SDL's read then meets the error.
        return ready != 0;
    }

    Display* display_;
    xcb_connection_t* connection_;
    std::optional<State> drained_{}; // where the connection stood when last drained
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
