// Visibility, update regions and the window contexts: GetDC, BeginPaint and their kin.
#include "user/paint.h"

#include "gdi/display.h"
#include "user/caret.h"

#include <utility>

namespace platform::user {
namespace {

// A window context limited to part of the client area (screen coordinates), kept on the
// window until it is released.
HDC contextFor(Window& window, Region screenArea)
{
    Box client = clientScreenBox(window);
    HDC dc = gdi::createWindowDCWithin(client.left, client.top, std::move(screenArea));
    if (dc)
        window.contexts.push_back(dc);
    return dc;
}

Window* windowOrDesktop(HWND handle) { return handle ? findWindow(handle) : &desktop(); }

} // namespace

namespace {

// What of the box, in screen pixels, the window shows: inside every ancestor's client area and
// not under a sibling above it or above an ancestor.
Region visiblePart(const Window& window, const Box& box)
{
    if (!isVisibleOnScreen(window))
        return {};
    // The client areas cut a box to a box; only windows above make a region of it, and only
    // those that overlap it change it (GetDC asks this for every tick of the show).
    Box inside = box;
    for (const Window* node = &window; const Window* parent = findWindow(node->parent); node = parent)
        inside = intersection(inside, clientScreenBox(*parent));
    Region visible(inside);
    for (const Window* node = &window; const Window* parent = findWindow(node->parent); node = parent) {
        for (HWND sibling : parent->children) {
            if (sibling == node->handle)
                break;
            const Window* above = findWindow(sibling);
            if (above && (above->style & WS_VISIBLE) && visible.intersects(windowScreenBox(*above)))
                visible = visible.subtract(Region(windowScreenBox(*above)));
        }
    }
    return visible;
}

// The first window of the subtree in paint order (parents first, tops of the z-order first)
// that the filter admits and that waits for a paint. Walked in place: the queue asks this
// every time it looks for a message.
const Window* firstNeedingPaint(const Window& window, HWND filter)
{
    if ((!filter || window.handle == filter) && needsPaint(window) && isVisibleOnScreen(window))
        return &window;
    for (HWND child : window.children)
        if (const Window* record = findWindow(child))
            if (const Window* found = firstNeedingPaint(*record, filter))
                return found;
    return nullptr;
}

} // namespace

bool needsPaint(const Window& window) { return !window.update.empty() || (window.frameStale && hasFrame(window)); }

HDC frameContext(Window& window)
{
    Box box = windowScreenBox(window);
    HDC dc = gdi::createWindowDCWithin(box.left, box.top, visiblePart(window, box));
    if (dc)
        window.contexts.push_back(dc);
    return dc;
}

Region visibleClientRegion(const Window& window)
{
    Region visible = visiblePart(window, clientScreenBox(window));
    if (window.style & WS_CLIPCHILDREN)
        for (HWND child : window.children)
            if (const Window* record = findWindow(child); record && (record->style & WS_VISIBLE))
                visible = visible.subtract(Region(windowScreenBox(*record)));
    return visible;
}

void invalidate(Window& window, const Region& area, bool erase)
{
    if (!isVisibleOnScreen(window))
        return;
    Region clipped = area.intersect(Region(clientBox(window)));
    if (clipped.empty())
        return;
    window.update = window.update.unite(clipped);
    window.eraseOnPaint = window.eraseOnPaint || erase;
    if (window.style & WS_CLIPCHILDREN)
        return;
    Box parentClient = clientScreenBox(window);
    for (HWND child : window.children) {
        Window* record = findWindow(child);
        if (!record)
            continue;
        Box childClient = clientScreenBox(*record);
        Region childArea = clipped;
        childArea.offset(parentClient.left - childClient.left, parentClient.top - childClient.top);
        invalidate(*record, childArea, erase);
    }
}

void invalidateAll(Window& window)
{
    window.frameStale = true;
    invalidate(window, Region(clientBox(window)), true);
    for (HWND child : window.children)
        if (Window* record = findWindow(child))
            invalidateAll(*record);
}

void exposeBelow(const Window& gone, const Box& screenArea)
{
    for (HWND handle : windowsInPaintOrder()) {
        Window* window = findWindow(handle);
        if (!window || handle == gone.handle || isAncestor(gone.handle, handle) || !isVisibleOnScreen(*window) ||
            !isBelow(*window, gone))
            continue;
        if (hasFrame(*window) && !Region(screenArea).intersect(Region(windowScreenBox(*window))).empty())
            window->frameStale = true;
        Box client = clientScreenBox(*window);
        Region area = Region(screenArea).intersect(Region(client));
        if (area.empty())
            continue;
        area.offset(-client.left, -client.top);
        window->update = window->update.unite(area);
        window->eraseOnPaint = true;
    }
}

std::optional<HWND> windowNeedingPaint(HWND filter)
{
    if (const Window* window = firstNeedingPaint(desktop(), filter))
        return window->handle;
    return std::nullopt;
}

void releaseContexts(Window& window)
{
    for (HDC dc : window.contexts)
        gdi::releaseWindowDC(dc);
    window.contexts.clear();
}

} // namespace platform::user

using namespace platform::user;

HDC GetDC(HWND handle)
{
    Window* window = windowOrDesktop(handle);
    if (!window)
        return HDC();
    // The screen's own context draws over every window.
    Region area = handle ? visibleClientRegion(*window) : Region(clientScreenBox(*window));
    return contextFor(*window, std::move(area));
}

int ReleaseDC(HWND handle, HDC dc)
{
    Window* window = windowOrDesktop(handle);
    if (!window || !dc || std::erase(window->contexts, dc) == 0)
        return 0;
    return platform::gdi::releaseWindowDC(dc) ? 1 : 0;
}

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint)
{
    Window* window = findWindow(handle);
    if (!window || !paint)
        return HDC();
    if (window->frameStale && hasFrame(*window)) {
        window->frameStale = false;
        SendMessage(handle, WM_NCPAINT, 0, 0);
        if (!(window = findWindow(handle)))
            return HDC();
    }
    caretPaintBegins(handle);
    Region area = window->update;
    bool erase = window->eraseOnPaint;
    window->update = Region();
    window->eraseOnPaint = false;

    Box client = clientScreenBox(*window);
    Region screenArea = area;
    screenArea.offset(client.left, client.top);
    *paint = PAINTSTRUCT{};
    paint->hdc = contextFor(*window, visibleClientRegion(*window).intersect(screenArea));
    paint->rcPaint = area.extents();
    // fErase tells the procedure that the background is still to be erased.
    if (erase && paint->hdc)
        paint->fErase = SendMessage(handle, WM_ERASEBKGND, paint->hdc.value(), 0) ? FALSE : TRUE;
    return paint->hdc;
}

void EndPaint(HWND handle, const PAINTSTRUCT* paint)
{
    if (paint)
        ReleaseDC(handle, paint->hdc);
    caretPaintEnds(handle);
}

void InvalidateRect(HWND handle, const RECT* rect, BOOL erase)
{
    if (!handle) {
        invalidateAll(desktop());
        return;
    }
    if (Window* window = findWindow(handle))
        invalidate(*window, rect ? Region(*rect) : Region(clientBox(*window)), erase != FALSE);
}

void ValidateRect(HWND handle, const RECT* rect)
{
    Window* window = findWindow(handle);
    if (!window)
        return;
    window->update = rect ? window->update.subtract(Region(*rect)) : Region();
    if (window->update.empty())
        window->eraseOnPaint = false;
}

BOOL GetUpdateRect(HWND handle, RECT* rect, BOOL erase)
{
    Window* window = findWindow(handle);
    if (!window)
        return FALSE;
    bool pending = !window->update.empty();
    if (rect)
        *rect = window->update.extents();
    if (erase && window->eraseOnPaint && pending) {
        window->eraseOnPaint = false;
        HDC dc = GetDC(handle);
        SendMessage(handle, WM_ERASEBKGND, dc.value(), 0);
        ReleaseDC(handle, dc);
    }
    return pending ? TRUE : FALSE;
}

void UpdateWindow(HWND handle)
{
    Window* window = findWindow(handle);
    if (!window)
        return;
    std::vector<HWND> order = windowsInPaintOrder();
    for (HWND candidate : order) {
        Window* record = findWindow(candidate);
        if (record && (candidate == handle || isAncestor(handle, candidate)) && needsPaint(*record) &&
            isVisibleOnScreen(*record))
            SendMessage(candidate, WM_PAINT, 0, 0);
    }
}
