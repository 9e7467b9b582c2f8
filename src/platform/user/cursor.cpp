// GetCursorPos, SetCursorPos, SetCursor, ShowCursor and the system's own cursors. The host is
// told when the cursor's visibility changes and when the program moves it.
#include "user/cursor.h"

#include "core/handle_table.h"
#include "gdi/display.h"
#include "host/host.h"

#include <algorithm>
#include <map>

namespace platform::user {
namespace {

struct CursorObject : Object {
    explicit CursorObject(WORD resourceId) : id(resourceId) { }
    WORD id;
};

// The system's cursors are permanent objects, made on first use.
HCURSOR systemCursor(WORD id)
{
    // One handle is kept per id, so loading the same id twice gives equal handles and adds no
    // second object to the handle table.
    static std::map<WORD, HCURSOR> made;
    auto found = made.find(id);
    if (found != made.end())
        return found->second;
    HCURSOR cursor(handles().addPermanent(ObjectKind::Cursor, std::make_unique<CursorObject>(id)));
    made.emplace(id, cursor);
    return cursor;
}

constexpr WORD arrowId = 32512;

struct CursorState {
    int x = 0;
    int y = 0;
    // Building a state makes the arrow cursor if it does not exist yet, so the handle table must
    // be usable by the first call of state().
    HCURSOR shape = systemCursor(arrowId);
    int displayCount = 0;
    bool shown = true; // as last told to the host
};

CursorState& state()
{
    static CursorState current;
    return current;
}

// The cursor shows only with a count of zero or more and a shape set. The host hears of changes
// alone: two ShowCursor(FALSE) calls take the count from 0 to -2 but tell it once, and it takes
// two ShowCursor(TRUE) calls to show the cursor again.
void tellVisibility()
{
    CursorState& cursor = state();
    bool visible = cursor.displayCount >= 0 && cursor.shape;
    if (visible == cursor.shown)
        return;
    cursor.shown = visible;
    if (host::hasBackend())
        host::backend().setCursorVisible(visible);
}

} // namespace

POINT cursorPosition() { return POINT{static_cast<std::int16_t>(state().x), static_cast<std::int16_t>(state().y)}; }

void moveCursorTo(int x, int y)
{
    const Surface& screen = gdi::screenSurface();
    // The inner max keeps the upper bound from falling below 0 on an empty screen, which
    // std::clamp does not allow. A width of 640 gives 0 to 639.
    state().x = std::clamp(x, 0, std::max(0, screen.width - 1));
    state().y = std::clamp(y, 0, std::max(0, screen.height - 1));
}

void resetCursor() { state() = CursorState{}; }

} // namespace platform::user

using namespace platform::user;

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name)
{
    if (instance || !IS_INTRESOURCE(name))
        return HCURSOR();
    WORD id = platform::numberOfPointer(name);
    if (id < 32512 || id > 32515)
        return HCURSOR();
    return systemCursor(id);
}

void GetCursorPos(POINT* point)
{
    if (point)
        *point = cursorPosition();
}

void SetCursorPos(int x, int y)
{
    moveCursorTo(x, y);
    // The host gets the clamped position from the state, not the caller's x and y, so both agree
    // on where the cursor is.
    if (platform::host::hasBackend())
        platform::host::backend().warpCursor(state().x, state().y);
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR previous = state().shape;
    // A handle that is no cursor changes nothing. A null one is accepted and hides the cursor
    // through tellVisibility.
    if (cursor && !platform::handles().find(cursor.value(), platform::ObjectKind::Cursor))
        return previous;
    state().shape = cursor;
    tellVisibility();
    return previous;
}

int ShowCursor(BOOL show)
{
    state().displayCount += show ? 1 : -1;
    tellVisibility();
    return state().displayCount;
}
