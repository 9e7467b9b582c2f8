// The window manager check: a running manager names its own window in the root window's
// _NET_SUPPORTING_WM_CHECK.
#include "host/sdl/x11_desktop.h"

#include <SDL.h>

#include <optional>

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <SDL_syswm.h>
#include <X11/Xatom.h>

namespace platform::host {
namespace {

// The window a window's _NET_SUPPORTING_WM_CHECK names, or 0.
::Window checkWindow(Display* display, ::Window window)
{
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == 0)
        return 0;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    ::Window named = 0;
    if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &items, &after, &data) ==
            Success &&
        data && items == 1 && format == 32)
        named = *reinterpret_cast<const ::Window*>(data);
    if (data)
        XFree(data);
    return named;
}

std::optional<SDL_SysWMinfo> x11Info(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    return info;
}

} // namespace

bool windowManagerRuns(SDL_Window* window)
{
    std::optional<SDL_SysWMinfo> info = x11Info(window);
    return info && checkWindow(info->info.x11.display, DefaultRootWindow(info->info.x11.display)) != 0;
}

// The state a window manager reads as it maps a window; set afterwards, it would have to be
// asked by a message, and SDL waits for the window to change size, which a window of the
// screen's size never does.
void askFullScreenOnMap(SDL_Window* window)
{
    std::optional<SDL_SysWMinfo> info = x11Info(window);
    if (!info)
        return;
    Display* display = info->info.x11.display;
    Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    XChangeProperty(display, info->info.x11.window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&fullScreen), 1);
}

} // namespace platform::host
