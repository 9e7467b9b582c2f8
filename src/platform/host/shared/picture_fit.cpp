// The fit of the virtual screen into a window, and the mapping of points between the two.
#include "host/shared/picture_fit.h"

#include "host/shared/zoom.h"

#include <algorithm>

namespace platform::host {
namespace {

// Works out where a virtual screen appears in a window and converts points between the two. The
// two window fits clamp the window to at least 1 x 1, then either shrink the whole screen or show
// it at a whole zoom, and centre what is left over. The point mappings read nothing but the
// PictureFit, so one fit serves both directions.
std::string doesNotFit(int zoom, int width, int height)
{
    return "--zoom " + std::to_string(zoom) + " does not fit " + std::to_string(width) + "x" + std::to_string(height);
}

// The requested zoom, lowered to the largest that fits, with a note when it was lowered.
int chosenZoom(int fitting, std::optional<int> requested, int width, int height, std::string& note)
{
    if (!requested)
        return fitting;
    if (*requested <= fitting)
        return *requested;
    note = doesNotFit(*requested, width, height) + "; using --zoom " + std::to_string(fitting);
    return fitting;
}

// The whole screen in a window smaller than it, never cropped: scaled by the smaller of the two
// ratios.
void scaleDownInto(PictureFit& fit, int windowWidth, int windowHeight)
{
    fit.scaledDown = true;
    // The two ratios are compared by cross-multiplying, which avoids integer division. For 640x480
    // in a 320x300 window, 320 * 480 = 153600 is below 300 * 640 = 192000, so the width limits and
    // 320x240 is shown.
    bool widthLimits = windowWidth * fit.screenHeight <= windowHeight * fit.screenWidth;
    fit.shownWidth = widthLimits ? windowWidth : std::max(1, windowHeight * fit.screenWidth / fit.screenHeight);
    fit.shownHeight = widthLimits ? std::max(1, windowWidth * fit.screenHeight / fit.screenWidth) : windowHeight;
}

} // namespace

PictureFit fitWindow(int windowWidth, int windowHeight, std::optional<int> zoom)
{
    PictureFit fit;
    windowWidth = std::max(windowWidth, 1);
    windowHeight = std::max(windowHeight, 1);
    // One short side is enough to scale down. Past this test the fitting zoom is a real fit, not
    // just its floor of 1.
    if (windowWidth < designWidth || windowHeight < designHeight) {
        fit.screenWidth = designWidth;
        fit.screenHeight = designHeight;
        scaleDownInto(fit, windowWidth, windowHeight);
        if (zoom && *zoom > 1)
            fit.note = doesNotFit(*zoom, windowWidth, windowHeight) + "; the picture is scaled down";
    } else {
        fit.zoom = chosenZoom(fittingZoom(windowWidth, windowHeight), zoom, windowWidth, windowHeight, fit.note);
        // A 1921x1081 window at zoom 2 gives a 960x540 screen shown at 1920x1080; the odd pixel on
        // each axis stays outside the picture.
        fit.screenWidth = windowWidth / fit.zoom;
        fit.screenHeight = windowHeight / fit.zoom;
        fit.shownWidth = fit.screenWidth * fit.zoom;
        fit.shownHeight = fit.screenHeight * fit.zoom;
    }
    fit.left = (windowWidth - fit.shownWidth) / 2;
    fit.top = (windowHeight - fit.shownHeight) / 2;
    return fit;
}

PictureFit fitScreen(int screenWidth, int screenHeight, int windowWidth, int windowHeight)
{
    PictureFit fit;
    fit.screenWidth = std::max(screenWidth, 1);
    fit.screenHeight = std::max(screenHeight, 1);
    windowWidth = std::max(windowWidth, 1);
    windowHeight = std::max(windowHeight, 1);
    if (windowWidth < fit.screenWidth || windowHeight < fit.screenHeight) {
        scaleDownInto(fit, windowWidth, windowHeight);
    } else {
        // Both quotients are at least 1 here, because the branch above took every window with a
        // shorter side.
        fit.zoom = std::min(windowWidth / fit.screenWidth, windowHeight / fit.screenHeight);
        fit.shownWidth = fit.screenWidth * fit.zoom;
        fit.shownHeight = fit.screenHeight * fit.zoom;
    }
    fit.left = (windowWidth - fit.shownWidth) / 2;
    fit.top = (windowHeight - fit.shownHeight) / 2;
    return fit;
}

PictureFit fitDesignWindow(int displayWidth, int displayHeight, std::optional<int> zoom)
{
    PictureFit fit;
    fit.zoom = chosenZoom(fittingZoom(displayWidth, displayHeight), zoom, displayWidth, displayHeight, fit.note);
    fit.screenWidth = designWidth;
    fit.screenHeight = designHeight;
    fit.shownWidth = designWidth * fit.zoom;
    fit.shownHeight = designHeight * fit.zoom;
    return fit;
}

void windowToScreen(const PictureFit& fit, int& x, int& y)
{
    x = (x - fit.left) * fit.screenWidth / std::max(fit.shownWidth, 1);
    y = (y - fit.top) * fit.screenHeight / std::max(fit.shownHeight, 1);
    x = std::clamp(x, 0, fit.screenWidth - 1);
    y = std::clamp(y, 0, fit.screenHeight - 1);
}

void screenToWindow(const PictureFit& fit, int& x, int& y)
{
    // Doubling keeps the half pixel of the centre in integers: at zoom 2 with left 0, screen x 2
    // gives window x 5, which windowToScreen turns back into 2. When scaled down, several screen
    // pixels share a window pixel, so the way back may give a neighbour.
    x = fit.left + (2 * x + 1) * fit.shownWidth / (2 * fit.screenWidth);
    y = fit.top + (2 * y + 1) * fit.shownHeight / (2 * fit.screenHeight);
}

} // namespace platform::host
