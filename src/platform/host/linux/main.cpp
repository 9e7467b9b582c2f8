// The Linux program, ossivant: the SDL host on the display and the headless host (--headless)
// in one binary, the settings where the desktop keeps them, and xscreensaver's window when it
// names one.
#include "host/headless/headless_start.h"
#include "host/sdl/sdl_start.h"
#include "host/start/start_up.h"

#include <cstdlib>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    using namespace platform::host;
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const char* xscreensaverWindow = std::getenv("XSCREENSAVER_WINDOW");
    return startUp(args, {.xscreensaverWindow =
                              xscreensaverWindow ? std::optional<std::string_view>(xscreensaverWindow) : std::nullopt,
                          .profileDirectory = xdgProfileDirectory(),
                          .hosts = {.headless = runHeadless, .display = runSdl}});
}
