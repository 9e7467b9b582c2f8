// The saver window's cover and grab through Xlib, on SDL's own connection.
#include "host/sdl/saver_window.h"

// Last: Xlib's macros (None, Bool, Status) would break other headers.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace platform::host {
namespace {

// A null display means that the window is not on X11, and callers test for it before any Xlib
// call. The connection belongs to SDL and must not be closed here.
struct X11Window {
    Display* display = nullptr;
    ::Window window = 0;
};

X11Window x11Of(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL reads the version before it fills the struct, so this has to come first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    return {info.info.x11.display, info.info.x11.window};
}

} // namespace

void coverAgain(SDL_Window* window, CoveredArea area)
{
    X11Window x = x11Of(window);
    if (!x.display)
        return;
    // Placed before it is mapped, so that a hidden window does not show up at its old position.
    XMoveResizeWindow(x.display, x.window, area.x, area.y, unsigned(area.width), unsigned(area.height));
    XMapRaised(x.display, x.window);
    // Xlib only queues the requests; this sends them without waiting for an answer.
    XFlush(x.display);
}

bool covers(SDL_Window* window, CoveredArea area)
{
    X11Window x = x11Of(window);
    if (!x.display)
        return true; // nothing this host can tell or mend
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x.display, x.window, &attributes))
        return true;
    return attributes.map_state == IsViewable && attributes.x == area.x && attributes.y == area.y &&
           attributes.width == area.width && attributes.height == area.height;
}

bool grabInput(SDL_Window* window)
{
    X11Window x = x11Of(window);
    if (!x.display)
        return true;
    const unsigned int pointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    // Both grabs are tried even if the first fails, and one that succeeds is kept. Repeating the
    // call while holding them is allowed, so a later call can gain the missing one.
    bool keyboard = XGrabKeyboard(x.display, x.window, True, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    bool pointer = XGrabPointer(x.display, x.window, True, pointerEvents, GrabModeAsync, GrabModeAsync, x.window, 0,
                                CurrentTime) == GrabSuccess;
    return keyboard && pointer;
}

} // namespace platform::host
