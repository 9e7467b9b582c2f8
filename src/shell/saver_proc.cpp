// The window procedure of the saver window: setup at creation, release at destruction, the
// full repaint and one frame per timer message.
#include "shell/saver_proc.h"
#include "assets/loader.h"
#include "compose/show_canvas.h"
#include "password/password.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "settings/settings.h"
#include "shell/frame_tick.h"
#include "shell/saver_shell.h"
#include "sound/sound_effects.h"

namespace {

// The order matters: the strings name the profile file, the settings read from it give loadSounds
// its mode, and startShow draws on the screen size set first. The mode kept is the one loadSounds
// returns.
void createShow(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    setShowScreen(client);
    loadShellStrings();
    readSettings();
    holdInputWhileProtected(true);
    SetTimer(window, showTimerId, showTimerPeriod, nullptr);
    HDC screen = GetDC(window);
    settings.soundMode = loadSounds(settings.soundMode);
    startShow(screen);
    ReleaseDC(window, screen);
}

// Stops the timer before releasing what its ticks draw with.
void destroyShow(HWND window)
{
    KillTimer(window, showTimerId);
    holdInputWhileProtected(false);
    HDC screen = GetDC(window);
    freeSounds();
    releaseShow();
    ReleaseDC(window, screen);
}

template <void (*Step)(HDC)>
void withTransparentScreen(HWND window)
{
    HDC screen = GetDC(window);
    // Set on each call, since a context from GetDC may come with default attributes.
    SetBkMode(screen, TRANSPARENT);
    Step(screen);
    ReleaseDC(window, screen);
}

} // namespace

LRESULT SCREENSAVERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: createShow(window); break;
    case WM_DESTROY: destroyShow(window); break;
    case WM_PAINT: withTransparentScreen<repaintAll>(window); break;
    // Leaves the background unerased and skips defaultSaverProc, which the messages handled above
    // and below still reach.
    case WM_ERASEBKGND: return 0;
    case WM_TIMER: withTransparentScreen<tick>(window); break;
    }
    return defaultSaverProc(window, message, wParam, lParam);
}
