// The full-screen saver's window on X11. Another client may unmap, iconify, move or resize
// it, and while it is not viewable its grab of the keyboard and pointer is gone, free for any
// client to take: the saver then maps it over the whole screen again, and takes the grab again.
#pragma once

struct SDL_Window;

namespace platform::host {

// Where the full-screen window stands: the desktop of the display it opened on.
struct CoveredArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Raises and maps the window over the area.
void coverAgain(SDL_Window* window, CoveredArea area);

// True when the window stands mapped over the area.
bool covers(SDL_Window* window, CoveredArea area);

// Takes the keyboard and the pointer for the window, as a saver holding the input keeps them;
// false when another client holds them (or the window cannot be seen yet).
bool grabInput(SDL_Window* window);

} // namespace platform::host
