// The program entry: pen registration, the help hook, the choice of mode, the message loop.
#include "platform/entry.h"
#include "configuration/configuration.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "program/int16.h"
#include "program/program.h"
#include "shell/program_state.h"
#include "shell/saver_shell.h"
#include "shell/trace_fields.h"

namespace {

using PenRegistration = void (*)(WORD flags, BOOL registering);

// Stays null without pen support; cleanUp tests it to decide whether there is a registration to
// undo.
PenRegistration penRegistration;
HOOKPROC helpHookInstance;
HOOKPROC previousHook;

void registerWithPen()
{
    // SM_PENWINDOWS yields the module handle of the pen extension, or 0 where it is not installed.
    HINSTANCE penModule(static_cast<WORD>(GetSystemMetrics(SM_PENWINDOWS)));
    FARPROC entry = GetProcAddress(penModule, "RegisterPenApp");
    penRegistration = reinterpret_cast<PenRegistration>(reinterpret_cast<void (*)()>(entry));
    if (penRegistration)
        penRegistration(1, TRUE);
}

// Needs saverSection, since the message is registered under that name. If registration fails,
// helpMessage is 0 and no hook is set; cleanUp relies on the same test.
void installHelpHook()
{
    helpMessage = RegisterWindowMessage(saverSection);
    if (!helpMessage)
        return;
    helpHookInstance = MakeProcInstance(HELPMESSAGEFILTERHOOKFUNCTION, appInstance);
    previousHook = SetWindowsHook(WH_MSGFILTER, helpHookInstance);
}

std::int16_t runSaver(HINSTANCE instance, HINSTANCE previous)
{
    // Only a show has ticks of its own to trace; the dialogs' steps carry the windows alone.
    registerTraceFields();
    // Without a window there would be nothing to end the message loop, so it is not entered.
    if (!createSaverWindow(instance, previous))
        return 0;
    MSG message;
    // GetMessage returns 0 for WM_QUIT, whose wParam then becomes the exit code.
    while (GetMessage(&message, 0, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return int16(message.wParam);
}

void cleanUp()
{
    if (penRegistration)
        penRegistration(1, FALSE);
    if (helpMessage) {
        // The hook goes before its procedure instance, which Windows could otherwise still call
        // after it was freed.
        UnhookWindowsHook(WH_MSGFILTER, helpHookInstance);
        FreeProcInstance(helpHookInstance);
    }
}

} // namespace

// Compares the whole command line without regard to case: "/S" matches, "/s" with anything after
// it does not.
std::int16_t isSaverCommandLine(LPCSTR commandLine)
{
    return !lstrcmpi(commandLine, "/s") || !lstrcmpi(commandLine, "-s") || !lstrcmpi(commandLine, "s");
}

std::int16_t WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, std::int16_t)
{
    // Must come first: the hook needs the section name and instance set here.
    startProgram(instance);
    registerWithPen();
    installHelpHook();

    std::int16_t exitCode;
    if (isSaverCommandLine(commandLine))
        exitCode = runSaver(instance, previous);
    else if (!lstrcmpi(commandLine, "/c") || !lstrcmpi(commandLine, "-c") || !lstrcmpi(commandLine, "c"))
        exitCode = runConfiguration(instance, true);
    else
        exitCode = runConfiguration(instance, false);

    cleanUp();
    return exitCode;
}

// Turns F1 pressed in a dialog into helpMessage for the window around the control. Negative codes
// must be passed on, and positive ones, such as those for menus, are left alone; only 0, a
// dialog's message, is looked at.
LRESULT HELPMESSAGEFILTERHOOKFUNCTION(int code, WPARAM wParam, LPARAM message)
{
    if (code < 0)
        return DefHookProc(code, wParam, message, &previousHook);
    if (code > 0)
        return 0;
    const MSG* filtered = reinterpret_cast<const MSG*>(static_cast<std::intptr_t>(message));
    if (filtered->message != WM_KEYDOWN || filtered->wParam != VK_F1)
        return DefHookProc(code, wParam, message, &previousHook);
    HWND window = filtered->hwnd;
    if (!window)
        return 1;
    // Climbs from a control to the first window that is not a child. The style test is needed
    // because a popup's parent word names its owner, which would carry the climb past the dialog.
    while ((static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)) & WS_CHILD) && GetWindowWord(window, GWW_HWNDPARENT))
        window = HWND(GetWindowWord(window, GWW_HWNDPARENT));
    // Posted rather than sent, so the help starts after the hook has returned; the 1 keeps F1 from
    // being processed further.
    PostMessage(window, helpMessage, 0, 0);
    return 1;
}
