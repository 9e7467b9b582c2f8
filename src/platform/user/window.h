// The window record behind an HWND and the window tree: the desktop at the root, its children
// the top-level windows, each list ordered from the top of the z-order down.
#pragma once

#include "core/handle_table.h"
#include "gdi/region.h"
#include "platform/user.h"
#include "user/window_class.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::user {

using gdi::Box;
using gdi::Region;

struct Window : Object {
    HWND handle;
    std::shared_ptr<const WindowClass> windowClass;
    WNDPROC procedure = nullptr;
    DWORD style = 0; // WS_VISIBLE and WS_DISABLED tell the window's state
    DWORD exStyle = 0;
    Box rect;    // in the parent's client coordinates (screen coordinates for top-level windows)
    HWND parent; // the desktop for a top-level window; none for the desktop itself
    HWND owner;
    WORD id = 0;
    HINSTANCE instance;
    std::string text;
    std::vector<std::uint8_t> extraBytes;
    std::vector<HWND> children; // top of the z-order first

    Region update; // client coordinates
    bool eraseOnPaint = false;
    std::vector<HDC> contexts; // window contexts handed out and not released yet
    bool destroying = false;
    bool frameStale = true;     // the frame and caption are to be drawn again
    bool captionActive = false; // as WM_NCACTIVATE last told it
    HMENU menuBar;              // a top-level window's menu bar
    HMENU systemMenu;           // made on first use
};

Window* findWindow(HWND handle);
// The root of the tree; made on first use at the size of the screen.
Window& desktop();
bool isDesktop(HWND handle);

bool isTopLevel(const Window& window);
bool isVisibleOnScreen(const Window& window); // it and every ancestor have WS_VISIBLE
bool isAncestor(HWND ancestor, HWND window);
Window& topLevelOf(Window& window);
// Whether `lower` is painted before `upper` (covered by it where they overlap).
bool isBelow(const Window& lower, const Window& upper);

Box clientInsets(DWORD style, DWORD exStyle); // frame widths on each side
Box windowInsets(const Window& window);       // the frame's, and the menu bar's at the top
Box windowScreenBox(const Window& window);
Box clientScreenBox(const Window& window);
Box clientBox(const Window& window); // (0, 0, width, height)
bool hasFrame(const Window& window);

// Every window of the tree, parents before their children, tops of the z-order first.
std::vector<HWND> windowsInPaintOrder();

// Puts the window at the top of its siblings: above all of them when it is topmost, else
// just below the topmost ones.
void raiseAmongSiblings(Window& window);
void unlink(Window& window);

} // namespace platform::user
