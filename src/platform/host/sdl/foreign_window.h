// A window that another program gives the saver (xscreensaver's, or its settings preview):
// checked before SDL adopts it, and watched afterwards, so that a window that does not exist
// or goes away ends the program with one clear line and exit code 3, never a raw X error.
#pragma once

#include <optional>
#include <string>

struct SDL_Window;

namespace platform::host {

constexpr int lostWindowExitCode = 3;

struct ForeignWindowSize {
    int width = 0;
    int height = 0;
};

// The window's size when it exists on the display; nullopt and a message when it does not.
std::optional<ForeignWindowSize> checkForeignWindow(unsigned long window, std::string& error);

// From now on an X error about a window or drawable, or a lost display connection, prints one
// line and ends the process with lostWindowExitCode. Other X errors are reported in one line
// and ignored.
void endOnLostWindow(unsigned long window);

// In every placement: a lost display connection prints one line and ends the process with
// lostWindowExitCode (Xlib's own handler would end it with 1).
void endOnLostDisplay();

// SDL selects no events on a window it adopts: without its exposures the parts of the picture
// that a window above uncovers stay as the server or the window's owner cleared them, and
// without its changes of size the picture stays fitted to the first.
void receiveWindowEvents(SDL_Window* window);

} // namespace platform::host
