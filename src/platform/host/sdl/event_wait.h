// How the SDL host waits for input. On X11 it sleeps on the display connection itself and lets
// SDL read the connection only when something came: SDL's own wait reads it over and over each
// tick and finds nothing. Elsewhere SDL's wait is used.
#pragma once

#include <SDL.h>

#include <memory>

namespace platform::host {

class EventWait {
public:
    virtual ~EventWait() = default;
    // The next event, waiting at most timeout milliseconds for it (negative: as long as it
    // takes). False when none came in time.
    virtual bool next(SDL_Event& event, int timeout) = 0;
    // Sends at once what the display connection holds (a tick's picture, once put). On X11 the
    // wait then knows that nothing is left unsent or unread, and sleeps without reading first.
    virtual void flush() { }
};

std::unique_ptr<EventWait> makeEventWait(SDL_Window* window);
std::unique_ptr<EventWait> makeX11EventWait(SDL_Window* window);

} // namespace platform::host
