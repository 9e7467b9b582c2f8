// The SDL host's start-up: the window from the host options, the program run in it.
#pragma once

#include "host/shared/host_options.h"

namespace platform::host {

// The program's exit code, or a host failure when the display could not be opened.
int runSdl(const HostOptions& options);

} // namespace platform::host
