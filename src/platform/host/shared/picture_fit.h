// Where the virtual screen sits in a window of the real display: the largest whole zoom that
// fits, centred with black around it, or the whole design scaled down into a window smaller
// than it (the settings preview).
#pragma once

#include <optional>
#include <string>

namespace platform::host {

struct PictureFit {
    int screenWidth = 0; // the virtual screen the program draws on
    int screenHeight = 0;
    int zoom = 1; // 1 when scaled down
    int left = 0; // the window position of the screen's top-left corner
    int top = 0;
    int shownWidth = 0; // the picture's size in the window
    int shownHeight = 0;
    bool scaledDown = false;
    std::string note{}; // why a requested zoom was lowered; empty when it was not
};

// A window the program fills, full screen or given by another program: the virtual screen is
// the window's size over the zoom, so the program centres its design on it.
PictureFit fitWindow(int windowWidth, int windowHeight, std::optional<int> zoom);

// A screen of a size already chosen in a window that has changed size since: centred at the
// largest whole zoom that fits, or scaled down whole.
PictureFit fitScreen(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

// An ordinary window of the design's size times the zoom that fits the display.
PictureFit fitDesignWindow(int displayWidth, int displayHeight, std::optional<int> zoom);

// Window pixel to virtual-screen pixel, clamped to the screen.
void windowToScreen(const PictureFit& fit, int& x, int& y);
// Virtual-screen pixel to the window pixel that shows its centre.
void screenToWindow(const PictureFit& fit, int& x, int& y);

} // namespace platform::host
