// The window tree: lookup, geometry in screen coordinates, and the z-order of siblings.
#include "user/window.h"

#include "gdi/display.h"
#include "user/desktop.h"
#include "user/menu.h"

#include <algorithm>
#include <cassert>

namespace platform::user {

// Keeps windows as records reached by handle and linked both ways: a record names its parent, and
// the parent lists its children. Walks upward answer visibility, ancestry and screen position;
// walks downward give the paint order. Upward walks end at the desktop, which has no parent and is
// made by the first call to desktop(). The position in the parent's list is the z-order, so
// raising a window means taking its handle out and putting it back further up.
Window* findWindow(HWND handle) { return handles().get<Window>(handle.value(), ObjectKind::Window); }

Window& desktop()
{
    // The handle table owns the record. The size is compared on each call, so after the screen
    // changes the next caller gets the new box with all of it marked for painting.
    static Window* root = nullptr;
    if (!root) {
        auto record = std::make_unique<Window>();
        root = record.get();
        root->handle = HWND(handles().addPermanent(ObjectKind::Window, std::move(record)));
        root->procedure = desktopProcedure;
        root->style = WS_VISIBLE | WS_CLIPCHILDREN;
        root->eraseOnPaint = true;
    }
    const Surface& screen = gdi::screenSurface();
    Box screenBox{0, 0, screen.width, screen.height};
    if (root->rect != screenBox) {
        root->rect = screenBox;
        root->update = Region(screenBox);
        root->eraseOnPaint = true;
    }
    return *root;
}

bool isDesktop(HWND handle) { return handle && handle == desktop().handle; }

bool isTopLevel(const Window& window) { return window.parent && isDesktop(window.parent); }

bool isVisibleOnScreen(const Window& window)
{
    for (const Window* node = &window; node; node = findWindow(node->parent))
        if (!(node->style & WS_VISIBLE))
            return false;
    return true;
}

bool isAncestor(HWND ancestor, HWND window)
{
    // The window is not its own ancestor. A null ancestor would match the desktop's null parent,
    // so a caller must rule that out first.
    for (Window* node = findWindow(window); node; node = findWindow(node->parent))
        if (node->parent == ancestor)
            return true;
    return false;
}

Window& topLevelOf(Window& window)
{
    Window* node = &window;
    while (!isTopLevel(*node) && findWindow(node->parent) && !isDesktop(node->parent))
        node = findWindow(node->parent);
    return *node;
}

namespace {

// Positions among siblings from the root down to the window; 0 is the top of the z-order.
std::vector<std::size_t> stackingPath(const Window& window)
{
    // The second child of the third top-level window gives {2, 1}; the desktop gives an empty
    // path.
    std::vector<std::size_t> path;
    for (const Window* node = &window; node->parent; node = findWindow(node->parent)) {
        const Window* parent = findWindow(node->parent);
        assert(parent);
        auto at = std::find(parent->children.begin(), parent->children.end(), node->handle);
        path.push_back(static_cast<std::size_t>(at - parent->children.begin()));
    }
    std::reverse(path.begin(), path.end());
    return path;
}

void appendSubtree(const Window& window, std::vector<HWND>& out)
{
    out.push_back(window.handle);
    for (HWND child : window.children)
        if (const Window* record = findWindow(child))
            appendSubtree(*record, out);
}

bool isTopmost(const Window& window) { return (window.exStyle & WS_EX_TOPMOST) != 0; }

} // namespace

bool isBelow(const Window& lower, const Window& upper)
{
    std::vector<std::size_t> a = stackingPath(lower);
    std::vector<std::size_t> b = stackingPath(upper);
    // The first differing position decides: {2, 1} against {0} compares 2 with 0, and the larger
    // index lies lower. A window against itself gives false.
    auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (ia == a.end())
        return ib != b.end(); // an ancestor lies under its descendants
    if (ib == b.end())
        return false;
    return *ia > *ib;
}

Box clientInsets(DWORD style, DWORD exStyle)
{
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, hence the masked comparisons. The thick
    // frame is tried before the plain border because a captioned window has the border bit too.
    // With a thick frame of 4 and SM_CYCAPTION at 20 the insets are 4, 23, 4, 4.
    int frame = 0;
    if ((exStyle & WS_EX_DLGMODALFRAME) || (style & WS_CAPTION) == WS_DLGFRAME)
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_THICKFRAME)
        frame = GetSystemMetrics(SM_CXFRAME);
    else if (style & WS_BORDER)
        frame = GetSystemMetrics(SM_CXBORDER);
    int caption = (style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) - 1 : 0;
    return Box{frame, frame + caption, frame, frame};
}

Box windowInsets(const Window& window)
{
    Box insets = clientInsets(window.style, window.exStyle);
    insets.top += menuBarHeight(window);
    return insets;
}

Box windowScreenBox(const Window& window)
{
    // This and clientScreenBox call each other up the tree. A child at (10, 10) in a top-level
    // window at (100, 50) with insets of 4 and 23 lands at (114, 83).
    Box box = window.rect;
    if (const Window* parent = findWindow(window.parent)) {
        Box origin = clientScreenBox(*parent);
        box = Box{box.left + origin.left, box.top + origin.top, box.right + origin.left, box.bottom + origin.top};
    }
    return box;
}

Box clientScreenBox(const Window& window)
{
    Box box = windowScreenBox(window);
    Box insets = windowInsets(window);
    Box client{box.left + insets.left, box.top + insets.top, box.right - insets.right, box.bottom - insets.bottom};
    // A window narrower than its frame gets an empty client area, not a negative one: 6 wide with
    // 4 on each side gives left 4 and right 2, raised to 4.
    client.right = std::max(client.left, client.right);
    client.bottom = std::max(client.top, client.bottom);
    return client;
}

Box clientBox(const Window& window)
{
    Box box = clientScreenBox(window);
    return Box{0, 0, box.right - box.left, box.bottom - box.top};
}

bool hasFrame(const Window& window)
{
    Box insets = windowInsets(window);
    return insets.left || insets.top || insets.right || insets.bottom;
}

std::vector<HWND> windowsInPaintOrder()
{
    std::vector<HWND> out;
    appendSubtree(desktop(), out);
    return out;
}

void unlink(Window& window)
{
    if (Window* parent = findWindow(window.parent))
        std::erase(parent->children, window.handle);
}

void raiseAmongSiblings(Window& window)
{
    Window* parent = findWindow(window.parent);
    if (!parent)
        return;
    // Taken out first so that the handle is not listed twice. With topmost T and U above A and B,
    // raising B gives T, U, B, A. A new window, not yet listed, is linked by the same call.
    std::erase(parent->children, window.handle);
    auto at = parent->children.begin();
    if (!isTopmost(window))
        at = std::find_if(parent->children.begin(), parent->children.end(), [](HWND sibling) {
            const Window* record = findWindow(sibling);
            return !record || !isTopmost(*record);
        });
    parent->children.insert(at, window.handle);
}

} // namespace platform::user
