// What the SDL host asks of the X desktop it opens on.
#pragma once

struct SDL_Window;

namespace platform::host {

// Whether a window manager runs on the window's X display (one that announces itself as the
// desktop's standards ask); false on another video driver.
bool windowManagerRuns(SDL_Window* window);

// Asks the window manager to show the window, not yet mapped, full screen as it maps it.
void askFullScreenOnMap(SDL_Window* window);

} // namespace platform::host
