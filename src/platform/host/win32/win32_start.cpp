// The Win32 host's start-up: the mode from the screen-saver command line, the window for it,
// the profile folder %APPDATA%\Ossivant, and the program entry.
#include "host/win32/win32_start.h"

#include "host/host.h"
#include "host/shared/picture_fit.h"
#include "host/shared/zoom.h"
#include "host/start/start_up.h"
#include "host/win32/saver_arguments.h"
#include "host/win32/win32_backend.h"
#include "host/win32/win32_system.h"

#include <variant>

namespace platform::host::win32 {
namespace {

constexpr const char* programName = "Ossivant";

// What the program entry is told: the /s and /c it knows (the preview is a saver of its own in
// the window it was given).
std::string programCommandLine(const SaverCommand& command)
{
    switch (command.mode) {
    case SaverMode::Run:
    case SaverMode::Preview: return "/s";
    case SaverMode::Configure: return command.window ? "/c" : "";
    case SaverMode::ChangePassword: break; // not the entry's: see runProgram
    }
    return "";
}

WindowRequest windowFor(const SaverCommand& command)
{
    WindowRequest request{.other = command.window, .title = programName};
    switch (command.mode) {
    case SaverMode::Run: request.role = WindowRole::FullScreen; break;
    case SaverMode::Preview: request.role = WindowRole::Preview; break;
    case SaverMode::Configure:
    case SaverMode::ChangePassword: {
        // The dialogs' own desktop, the design's screen, at the zoom the primary monitor allows.
        PictureFit fit = fitDesignWindow(primaryMonitorWidth(), primaryMonitorHeight(), std::nullopt);
        request.role = WindowRole::Dialogs;
        request.width = fit.shownWidth;
        request.height = fit.shownHeight;
        break;
    }
    }
    return request;
}

// The instance lock lives with the profile. A preview is a saver of its own: the settings
// dialog shows one while the real one may run.
int runProgram(const SaverCommand& command)
{
    if (command.mode == SaverMode::ChangePassword)
        return host::runChangePasswordProgram();
    return host::runProgram(programCommandLine(command), profileDirectory(), command.mode == SaverMode::Preview);
}

} // namespace

int runScreenSaver(const std::vector<std::string>& arguments)
{
    auto parsed = parseSaverArguments(arguments);
    if (auto* error = std::get_if<ArgumentError>(&parsed)) {
        showMessage(programName, error->message +
                                     ".\n\nOssivant is a screen saver: choose it in Windows' screen saver settings, "
                                     "or start it with /s to run it, /c to configure it or /p and a window to "
                                     "preview it.");
        return usageFailure;
    }
    const SaverCommand& command = std::get<SaverCommand>(parsed);
    if (command.mode == SaverMode::Preview && !windowExists(command.window))
        return usageFailure;
    std::string folder = profileFolder();
    if (!folder.empty())
        setProfileDirectory(folder);
    std::string error;
    auto host = Win32Backend::create(windowFor(command), error);
    if (!host) {
        showMessage(programName, error);
        return hostFailure;
    }
    gdi::initDisplay(host->screenWidth(), host->screenHeight(), 24);
    setBackend(host.get());
    int code = runProgram(command);
    setBackend(nullptr);
    return code;
}

} // namespace platform::host::win32
