// The processor time this process has used, for the --fps figures.
#pragma once

namespace platform::host {

// User and system time together, in seconds since the process started.
double processCpuSeconds();

} // namespace platform::host
