// How the SDL host shows the picture in its window: changed rectangles, zoomed and placed as
// the fit says. On X11 they go straight from the screen into the window through a small band
// (shared with a local server), so that no copy the size of the window is kept; elsewhere
// through SDL's window surface.
#pragma once

#include "host/host.h"
#include "host/shared/picture_fit.h"

#include <SDL.h>

#include <memory>
#include <span>
#include <string>

namespace platform::host {

class Presenter {
public:
    virtual ~Presenter() = default;
    // Paints the whole window black: the part the screen does not cover stays so.
    virtual void clear() = 0;
    // On X11 the requests wait in the connection until the host flushes it (EventWait::flush),
    // once for all a tick presents.
    virtual void present(const Surface& picture, std::span<const RECT> changed) = 0;
    // Takes the program's own window off the screen now, before it is destroyed: SDL would
    // first leave full screen through the window manager and wait for an answer that, with
    // none running, never comes.
    virtual void hideAtOnce() { }
    // Whether the pictures reach the display server through memory both share.
    virtual bool sharesMemory() const { return false; }
};

// The X11 presenter when the window is an X11 window of a 32-bit RGB visual, else the window
// surface's; nullptr with a message when neither works.
std::unique_ptr<Presenter> makePresenter(SDL_Window* window, const PictureFit& fit, std::string& error);

std::unique_ptr<Presenter> makeX11Presenter(SDL_Window* window, const PictureFit& fit);
std::unique_ptr<Presenter> makeSurfacePresenter(SDL_Window* window, const PictureFit& fit);

} // namespace platform::host
