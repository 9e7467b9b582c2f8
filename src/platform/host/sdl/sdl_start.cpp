// The SDL run: full screen, a window, or a window that another program gave the saver, chosen
// from the host options; the saver's instance lock kept with the session's runtime files.
#include "host/sdl/sdl_start.h"

#include "host/host.h"
#include "host/sdl/sdl_backend.h"
#include "host/start/start_up.h"

#include <cstdlib>
#include <string>

namespace platform::host {
namespace {

SdlConfig sdlConfigFor(const HostOptions& options)
{
    const SdlOptions& sdl = options.sdlOptions;
    SdlConfig config{.zoom = options.zoom, .fps = sdl.fps};
    if (sdl.foreignWindow) {
        config.placement = Placement::Foreign;
        config.foreignWindow = *sdl.foreignWindow;
    } else if (sdl.window || !isSaverCommandLine(options.commandLine.c_str())) {
        config.placement = Placement::Window; // configuration shows the 640 x 480 screen in a window
    }
    return config;
}

} // namespace

int runSdl(const HostOptions& options)
{
    if (!options.sdlOptions.display.empty())
        ::setenv("DISPLAY", options.sdlOptions.display.c_str(), 1);
    std::string error;
    auto backend = SdlBackend::create(sdlConfigFor(options), error);
    if (!backend)
        return fail(hostFailure, error);
    platform::gdi::initDisplay(backend->screenWidth(), backend->screenHeight(), options.depth);
    setBackend(backend.get());
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    int code = runProgram(options.commandLine, runtime && *runtime ? runtime : platform::profileDirectory(),
                          options.sdlOptions.foreignWindow.has_value());
    setBackend(nullptr);
    return code;
}

} // namespace platform::host
