// Windows coming and going: CreateWindowEx with its creation messages, DestroyWindow,
// ShowWindow and MoveWindow, each repainting what it uncovers.
#include "user/activation.h"
#include "user/menu.h"
#include "user/message_queue.h"
#include "user/paint.h"
#include "user/timers.h"
#include "user/window.h"

#include <algorithm>

namespace platform::user {
namespace {

// A size or position left to the system.
int orDefault(int value, int fallback) { return value == CW_USEDEFAULT ? fallback : value; }

// Creates, shows, moves and destroys windows while their handlers run in between. CreateWindowEx
// builds a hidden record, enters it in the handle table and the tree, sends the creation messages
// and then shows it. DestroyWindow marks the subtree, destroys owned windows first, hides the
// window and tears the tree down. A handler may destroy a window during SendMessage, so the handle
// is kept and the record looked up again before further use. The destroying flag stops a nested
// DestroyWindow from starting the same teardown twice.
Box initialRect(int x, int y, int width, int height)
{
    const Box& screen = desktop().rect;
    int left = orDefault(x, 0);
    int top = orDefault(y, 0);
    int w = std::max(0, orDefault(width, screen.right / 2));
    int h = std::max(0, orDefault(height, screen.bottom / 2));
    return Box{left, top, left + w, top + h};
}

// The last of a window: its contexts, timers and queued messages go, then the record.
void release(HWND handle)
{
    Window* window = findWindow(handle);
    if (!window)
        return;
    // These steps need the live record or its handle, so the removal comes last; the pointer must
    // not be used after it.
    releaseContexts(*window);
    killWindowTimers(handle);
    dropMessagesOf(handle);
    unlink(*window);
    handles().remove(handle.value(), ObjectKind::Window);
}

void markDestroying(Window& window)
{
    // DestroyWindow marks the whole subtree before it sends anything, so a WM_DESTROY handler that
    // calls DestroyWindow on itself or a child gets TRUE at once and the records stay in place for
    // destroyTree.
    window.destroying = true;
    for (HWND child : window.children)
        if (Window* record = findWindow(child))
            markDestroying(*record);
}

// WM_DESTROY reaches a window before its children, WM_NCDESTROY after them.
void destroyTree(HWND handle)
{
    SendMessage(handle, WM_DESTROY, 0, 0);
    // Children are taken from the front until none are left, which includes those a handler
    // creates meanwhile; markDestroying has not seen these, so they are marked in the loop.
    while (Window* window = findWindow(handle)) {
        if (window->children.empty())
            break;
        HWND child = window->children.front();
        if (Window* record = findWindow(child))
            record->destroying = true;
        destroyTree(child);
        // release normally unlinks the child already. This removes a handle that has no record, on
        // which the loop would otherwise never end.
        std::erase(window->children, child);
    }
    SendMessage(handle, WM_NCDESTROY, 0, 0);
    if (Window* window = findWindow(handle))
        destroyMenusOf(*window);
    release(handle);
}

void destroyOwnedWindows(HWND owner)
{
    // A copy, since DestroyWindow changes the desktop's list; the lookup skips windows that went
    // down with an earlier one.
    std::vector<HWND> topLevel = desktop().children;
    for (HWND other : topLevel)
        if (Window* record = findWindow(other); record && record->owner == owner)
            DestroyWindow(other);
}

void tellGeometry(HWND handle)
{
    Window* window = findWindow(handle);
    if (!window)
        return;
    // WM_SIZE carries the client size, WM_MOVE the client origin relative to the parent's client
    // area. A child at (10, 10) with a frame of 1 and neither caption nor menu bar reports (11,
    // 11).
    Box client = clientBox(*window);
    Box screen = clientScreenBox(*window);
    Box parentOrigin = window->parent ? clientScreenBox(*findWindow(window->parent)) : Box{};
    SendMessage(handle, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    if (findWindow(handle))
        SendMessage(handle, WM_MOVE, 0,
                    MAKELPARAM(static_cast<WORD>(screen.left - parentOrigin.left),
                               static_cast<WORD>(screen.top - parentOrigin.top)));
}

std::unique_ptr<Window> newWindowRecord(std::shared_ptr<const WindowClass> windowClass, DWORD exStyle, DWORD style,
                                        const Box& rect, HWND parent, HMENU menu, HINSTANCE instance)
{
    bool child = (style & WS_CHILD) != 0;
    auto record = std::make_unique<Window>();
    // The class is read here and on the next line, before its pointer is moved into the record.
    record->procedure = windowClass->procedure;
    record->extraBytes.resize(static_cast<std::size_t>(windowClass->windowExtraBytes));
    record->windowClass = std::move(windowClass);
    record->style = style & ~WS_VISIBLE; // shown once created
    record->exStyle = exStyle;
    record->rect = rect;
    // Without WS_CHILD the parent argument names an owner: the window hangs under the desktop, and
    // the owner is the top-level window around the argument. Naming the desktop leaves it unowned.
    record->parent = child ? parent : desktop().handle;
    Window* parentRecord = findWindow(parent);
    record->owner = !child && parentRecord && !isDesktop(parent) ? topLevelOf(*parentRecord).handle : HWND();
    // A window owned by a topmost one stays above it.
    if (Window* owner = findWindow(record->owner); owner && (owner->exStyle & WS_EX_TOPMOST))
        record->exStyle |= WS_EX_TOPMOST;
    // For a child the menu argument carries its id, and no menu bar is set.
    record->id = child ? menu.value() : 0;
    record->menuBar = child ? HMENU() : menu;
    record->instance = instance;
    return record;
}

// WM_NCCREATE, WM_CREATE, then the size and place; false when the window refused or is gone.
bool runCreationMessages(HWND handle, CREATESTRUCT& create)
{
    LPARAM createParam = reinterpret_cast<LPARAM>(&create);
    // A refusal here comes before WM_CREATE, so just WM_NCDESTROY is sent; a -1 from WM_CREATE
    // goes through the full DestroyWindow.
    if (!SendMessage(handle, WM_NCCREATE, 0, createParam)) {
        SendMessage(handle, WM_NCDESTROY, 0, 0);
        release(handle);
        return false;
    }
    if (SendMessage(handle, WM_CREATE, 0, createParam) == -1) {
        DestroyWindow(handle);
        return false;
    }
    tellGeometry(handle);
    return findWindow(handle) != nullptr;
}

Window* placeNewWindow(std::unique_ptr<Window> record)
{
    // Still valid after the move, as the table takes over the same record. The handle must be set
    // before raising, which enters it into the parent's list.
    Window* window = record.get();
    WORD value = handles().add(ObjectKind::Window, std::move(record));
    if (!value)
        return nullptr;
    window->handle = HWND(value);
    raiseAmongSiblings(*window);
    return window;
}

} // namespace
} // namespace platform::user

using namespace platform::user;

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, void* param)
{
    auto windowClass = className ? findClass(className) : nullptr;
    Window* parentRecord = findWindow(parent);
    bool child = (style & WS_CHILD) != 0;
    if (!windowClass || (parent && !parentRecord) || (child && !parentRecord))
        return HWND();
    Window* window = placeNewWindow(newWindowRecord(std::move(windowClass), exStyle, style,
                                                    initialRect(x, y, width, height), parent, menu, instance));
    if (!window)
        return HWND();
    // Handlers may destroy the window from here on, so the handle is kept instead of the pointer.
    HWND handle = window->handle;
    RECT rect = platform::gdi::toRECT(window->rect);
    // Filled by position: height stands before width, and top before left.
    CREATESTRUCT create{param,
                        instance,
                        menu,
                        parent,
                        static_cast<std::int16_t>(rect.bottom - rect.top),
                        static_cast<std::int16_t>(rect.right - rect.left),
                        rect.top,
                        rect.left,
                        static_cast<LONG>(style),
                        windowName,
                        className,
                        exStyle};
    if (!runCreationMessages(handle, create))
        return HWND();
    // Tests the caller's style, as the record was made without WS_VISIBLE; ShowWindow normally
    // sees a change and sends WM_SHOWWINDOW.
    if ((style & WS_VISIBLE) && findWindow(handle))
        ShowWindow(handle, SW_SHOW);
    return findWindow(handle) ? handle : HWND();
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height, HWND parent,
                  HMENU menu, HINSTANCE instance, void* param)
{
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}

BOOL DestroyWindow(HWND handle)
{
    Window* window = findWindow(handle);
    if (!window || isDesktop(handle))
        return FALSE;
    if (window->destroying)
        return TRUE;
    markDestroying(*window);
    destroyOwnedWindows(handle);
    if (!(window = findWindow(handle)))
        return TRUE;
    // Must come before WS_VISIBLE is cleared, since isVisibleOnScreen tests that bit.
    if (isVisibleOnScreen(*window))
        exposeBelow(*window, windowScreenBox(*window));
    window->style &= ~WS_VISIBLE;
    moveActivationOff(*window);
    destroyTree(handle);
    return TRUE;
}

BOOL ShowWindow(HWND handle, int command)
{
    Window* window = findWindow(handle);
    if (!window || isDesktop(handle))
        return FALSE;
    bool wasVisible = (window->style & WS_VISIBLE) != 0;
    bool show = command != SW_HIDE;
    // An unchanged state sends no WM_SHOWWINDOW, but activation is still considered: SW_SHOW on a
    // visible, enabled top-level window activates it.
    if (show != wasVisible) {
        SendMessage(handle, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (!(window = findWindow(handle)))
            return wasVisible;
        if (!show && isVisibleOnScreen(*window))
            exposeBelow(*window, windowScreenBox(*window));
        window->style = show ? window->style | WS_VISIBLE : window->style & ~WS_VISIBLE;
        if (show)
            invalidateAll(*window);
        else
            moveActivationOff(*window);
    }
    bool activates = show && isTopLevel(*window) && !(window->style & WS_DISABLED) && command != SW_SHOWNA &&
                     command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE;
    if (activates)
        activate(handle, WA_ACTIVE);
    return wasVisible ? TRUE : FALSE;
}

BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint)
{
    Window* window = findWindow(handle);
    if (!window || isDesktop(handle))
        return FALSE;
    Box before = windowScreenBox(*window);
    bool visible = isVisibleOnScreen(*window);
    // Edges are stored, not sizes: x 10 with width -5 gives 10 to 10, an empty window. The old box
    // had to be read before this.
    window->rect = Box{x, y, x + std::max(0, width), y + std::max(0, height)};
    if (visible) {
        // The area the window leaves is exposed whatever repaint says; repaint decides just about
        // the window itself.
        exposeBelow(*window, before);
        if (repaint)
            invalidateAll(*window);
    }
    tellGeometry(handle);
    return TRUE;
}
