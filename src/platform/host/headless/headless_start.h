// The headless host's start-up: its backend from the host options, the program run on it, and
// the trace, captures and recordings written at the end.
#pragma once

#include "host/shared/host_options.h"

namespace platform::host {

// The exit code: the program's own, or a host failure when what was asked for was not written.
int runHeadless(const HostOptions& options);

} // namespace platform::host
