// What the hosts and the tests ask of the windowing service as a whole.
#include "host/host.h"
#include "user/activation.h"
#include "user/caret.h"
#include "user/cursor.h"
#include "user/dialog_manager.h"
#include "user/help_viewer.h"
#include "user/hooks.h"
#include "user/input.h"
#include "user/menu.h"
#include "user/message_queue.h"
#include "user/paint.h"
#include "user/registered_messages.h"
#include "user/timers.h"
#include "user/window.h"

namespace platform {

// Counts the live windows, destroys those directly under the desktop, and returns the service to
// its starting state between runs. The desktop window itself is kept and only marked for
// repainting.
int windowCount() { return handles().live(ObjectKind::Window); }

void destroyTopLevelWindows()
{
    // A copy, because destroying windows may change the desktop's own list during the loop.
    std::vector<HWND> topLevel = user::desktop().children;
    for (HWND window : topLevel)
        DestroyWindow(window);
}

void resetWindowing()
{
    // Windows go first, while the queue, hooks and classes their destruction may still use are in
    // place.
    destroyTopLevelWindows();
    user::forgetQueue();
    user::forgetDialogs();
    user::forgetTimers();
    user::forgetCaret();
    user::forgetMenus();
    user::forgetHelp();
    user::forgetClipboard();
    user::forgetHooks();
    user::forgetClasses();
    user::forgetActivation();
    user::forgetInputState();
    user::forgetRegisteredMessages();
    user::resetCursor();
    user::Window& desktop = user::desktop();
    user::releaseContexts(desktop);
    desktop.update = user::Region(user::clientBox(desktop));
    desktop.eraseOnPaint = true;
}

} // namespace platform
