// The clipboard's table of formats and the global memory it holds for each.
#include "platform/kernel.h"
#include "platform/user.h"
#include "user/window.h"

#include <map>

namespace platform::user {
namespace {

// The clipboard owns the memory in `data`: it frees a block when it is replaced, emptied or
// forgotten.
struct Clipboard {
    HWND openedBy{};
    bool open = false;
    std::map<UINT, HGLOBAL> data{};
};

Clipboard& clipboard()
{
    static Clipboard state;
    return state;
}

// The table is cleared along with the memory, or it would keep handles already freed.
void freeAll()
{
    for (auto& [format, memory] : clipboard().data)
        GlobalFree(memory);
    clipboard().data.clear();
}

} // namespace

void forgetClipboard()
{
    freeAll();
    clipboard() = Clipboard{};
}

} // namespace platform::user

using namespace platform::user;

BOOL OpenClipboard(HWND window)
{
    // One opening at a time; a null window may open it too.
    if (clipboard().open || (window && !findWindow(window)))
        return FALSE;
    clipboard().open = true;
    clipboard().openedBy = window;
    return TRUE;
}

BOOL CloseClipboard()
{
    if (!clipboard().open)
        return FALSE;
    // Closing keeps the data, so it can be read after the next opening.
    clipboard().open = false;
    clipboard().openedBy = HWND();
    return TRUE;
}

BOOL EmptyClipboard()
{
    if (!clipboard().open)
        return FALSE;
    freeAll();
    return TRUE;
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL data)
{
    if (!clipboard().open || !data)
        return HGLOBAL();
    // A new format starts as a null handle, so nothing is freed for it. Setting the same handle
    // again must not free it either.
    HGLOBAL& held = clipboard().data[format];
    if (held && held != data)
        GlobalFree(held);
    held = data;
    return data;
}

// The block still belongs to the clipboard; the caller must not free it.
HGLOBAL GetClipboardData(UINT format)
{
    auto found = clipboard().data.find(format);
    return found == clipboard().data.end() ? HGLOBAL() : found->second;
}

BOOL IsClipboardFormatAvailable(UINT format) { return clipboard().data.contains(format) ? TRUE : FALSE; }
