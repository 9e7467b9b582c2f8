// The 10 Hz schedule the X11 benchmark clients keep: handle what the server sent, and sleep on
// the connection until the tick is due.
#pragma once

#include <X11/Xlib.h>

#include <poll.h>

#include <chrono>

namespace bench {

using TickClock = std::chrono::steady_clock;

inline void waitForTick(Display* display, TickClock::time_point due)
{
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - TickClock::now()).count();
        if (left <= 0)
            return;
        pollfd connection{.fd = ConnectionNumber(display), .events = POLLIN, .revents = 0};
        poll(&connection, 1, int(left) + 1);
    }
}

} // namespace bench
