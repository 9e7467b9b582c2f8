// The headless program alone, linked without any display host: what a target runs its
// headless cases with (Windows under Wine, node), on the command line of `ossivant --headless`.
#include "host/headless/headless_start.h"
#include "host/start/start_up.h"

#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    using namespace platform::host;
    std::vector<std::string_view> args(argv + 1, argv + argc);
    return startUp(args, {.profileDirectory = xdgProfileDirectory(), .hosts = {.headless = runHeadless}});
}
