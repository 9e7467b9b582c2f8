// The foreign window's checks through Xlib. Xlib's error handlers are process-wide, so they
// also cover the connection SDL opens.
#include "host/sdl/foreign_window.h"

#include <cstdio>
#include <unistd.h>

// Last: Xlib's macros (None, Bool, Status) would break other headers.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace platform::host {
namespace {

// Guards drawing in a window that the program does not own. checkForeignWindow looks at it over a
// short-lived connection of its own, with an error handler that only sets a flag; endOnLostWindow
// then installs the lasting handlers, which end the process once the window or display is gone.
// Xlib handlers take no user data, so the two share these variables with the functions that
// install them.
unsigned long watchedWindow = 0;
bool checkFailed = false;

// Stands in for Xlib's default handler, which would end the process on a bad window id. Xlib
// ignores the returned value.
int noteCheckError(Display*, XErrorEvent*)
{
    checkFailed = true;
    return 0;
}

[[noreturn]] void endLost(const char* what)
{
    // Only async-signal-safe calls: the handler may run inside any Xlib request.
    char line[160];
    // Zero means no window was named, as when only endOnLostDisplay was called. Both forms fit the
    // buffer, so length is also the number of bytes to write.
    int length = watchedWindow ? std::snprintf(line, sizeof line, "ossivant: %s (window 0x%lx)\n", what, watchedWindow)
                               : std::snprintf(line, sizeof line, "ossivant: %s\n", what);
    if (length > 0) [[maybe_unused]]
        auto written = ::write(2, line, std::size_t(length));
    ::_exit(lostWindowExitCode);
}

int onError(Display*, XErrorEvent* event)
{
    if (event->error_code == BadWindow || event->error_code == BadDrawable)
        endLost("the window to draw in went away");
    char line[120];
    int length = std::snprintf(line, sizeof line, "ossivant: X request %d failed with error %d (ignored)\n",
                               int(event->request_code), int(event->error_code));
    if (length > 0) [[maybe_unused]]
        auto written = ::write(2, line, std::size_t(length));
    return 0;
}

// Must not return: Xlib would then end the process itself, with its own exit code.
int onIoError(Display*) { endLost("lost the connection to the display"); }

} // namespace

std::optional<ForeignWindowSize> checkForeignWindow(unsigned long window, std::string& error)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        error = "cannot open the X display to draw in window " + std::to_string(window);
        return std::nullopt;
    }
    checkFailed = false;
    auto previous = XSetErrorHandler(noteCheckError);
    XWindowAttributes attributes{};
    Status found = XGetWindowAttributes(display, ::Window(window), &attributes);
    // Waits until the server has answered everything, so that a late error still meets
    // noteCheckError and not the handler restored next.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%lx", window);
    if (!found || checkFailed) {
        error = std::string("there is no window ") + hex + " on the display";
        return std::nullopt;
    }
    if (attributes.c_class == InputOnly) {
        // Every drawing request on it fails; the saver would report an error each tick for ever.
        error = std::string("window ") + hex + " is an input-only window, which cannot be drawn in";
        return std::nullopt;
    }
    return ForeignWindowSize{attributes.width, attributes.height};
}

void endOnLostWindow(unsigned long window)
{
    // Set before the handlers go in, so that the first error can already name the window.
    watchedWindow = window;
    XSetErrorHandler(onError);
    XSetIOErrorHandler(onIoError);
}

void endOnLostDisplay() { XSetIOErrorHandler(onIoError); }

void receiveWindowEvents(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL reads this version to learn the layout of the struct, so it has to be filled in before
    // the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    XWindowAttributes attributes{};
    // XSelectInput replaces this client's whole mask for the window, so the events already
    // selected are read first and kept.
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes))
        XSelectInput(info.info.x11.display, info.info.x11.window,
                     attributes.your_event_mask | ExposureMask | StructureNotifyMask);
}

} // namespace platform::host
