// The virtual screen, its depth and the damage list the host presents from.
#include "gdi/display.h"
#include "host/host.h"

#include "gdi/dc.h"
#include "gdi/system_palette.h"

#include <algorithm>
#include <utility>

namespace platform::gdi {

namespace {

// Beyond this many separate rectangles the damage is kept as their bounding box.
constexpr std::size_t damageLimit = 64;

struct Display {
    Surface screen;
    int depth = 24;
    std::vector<RECT> damage;
};

// Built on first use, so it does not depend on the order in which other statics are initialised.
Display& display()
{
    static Display state;
    return state;
}

// The list must not be empty, since the box starts from its first rectangle.
RECT boundingBox(const std::vector<RECT>& rects)
{
    RECT box = rects.front();
    for (const RECT& rect : rects) {
        box.left = std::min(box.left, rect.left);
        box.top = std::min(box.top, rect.top);
        box.right = std::max(box.right, rect.right);
        box.bottom = std::max(box.bottom, rect.bottom);
    }
    return box;
}

} // namespace

// Starts afresh: old damage is dropped because it refers to the previous screen. Negative sizes
// become 0, and a depth other than 8 or 4 is taken as 24.
void initDisplay(int width, int height, int depth)
{
    Display& state = display();
    state.screen = Surface::makeColour(std::max(width, 0), std::max(height, 0));
    state.depth = depth == 8 || depth == 4 ? depth : 24;
    state.damage.clear();
    systemPalette().reset();
}

int displayDepth() { return display().depth; }
const Surface& screenSurface() { return display().screen; }
Surface& drawableScreen() { return display().screen; }

std::vector<RECT> takeDamage()
{
    std::vector<RECT> taken;
    takeDamage(taken);
    return taken;
}

void takeDamage(std::vector<RECT>& into)
{
    // Clearing before the swap matters: the display receives this list as its new one, and
    // rectangles left in it would be reported again as fresh damage.
    into.clear();
    into.swap(display().damage);
}

// Keeps the list to non-empty rectangles inside the screen, so the host can present them without
// clipping. The 65th rectangle exceeds the limit and all 65 collapse into one box, from which
// counting starts again; the box may cover unchanged pixels but misses no changed one.
void addDamage(const RECT& rect)
{
    Display& state = display();
    Box clipped = toBox(rect);
    clipped.left = std::max(clipped.left, 0);
    clipped.top = std::max(clipped.top, 0);
    clipped.right = std::min(clipped.right, state.screen.width);
    clipped.bottom = std::min(clipped.bottom, state.screen.height);
    if (clipped.empty())
        return;
    state.damage.push_back(toRECT(clipped));
    if (state.damage.size() > damageLimit)
        state.damage.assign(1, boundingBox(state.damage));
}

HDC createWindowDCWithin(int originX, int originY, Region visible)
{
    HDC handle = createContext(DcKind::Window);
    // When the handle table refuses the context, nothing is found here and the failed handle is
    // returned as it is.
    if (DeviceContext* dc = findDC(handle)) {
        dc->originX = originX;
        dc->originY = originY;
        dc->visible = std::move(visible);
    }
    return handle;
}

HDC createWindowDC(int originX, int originY, const std::vector<RECT>& visible)
{
    // Overlapping rectangles would draw some pixels twice, which an inverting copy undoes.
    Region area;
    // Uniting one by one leaves each covered pixel in the area once. An empty list gives an empty
    // area, so the context draws nothing.
    for (const RECT& rect : visible)
        area = area.unite(Region(rect));
    return createWindowDCWithin(originX, originY, std::move(area));
}

bool releaseWindowDC(HDC handle)
{
    DeviceContext* dc = findDC(handle);
    // The kind check keeps memory contexts out, so only DeleteDC frees those.
    if (!dc || dc->kind != DcKind::Window)
        return false;
    return handles().remove(handle.value(), ObjectKind::DC);
}

} // namespace platform::gdi
