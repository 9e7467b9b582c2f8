// Where the millisecond clock of a host on a real machine starts. The show seeds its generator
// from the clock's low 16 bits; counted from the machine's start alone, savers that xscreensaver
// starts together, one per screen and milliseconds apart, would get seeds a few apart and begin
// with the same part.
#pragma once

#include "host/host.h"

namespace platform::host {

// A random amount under 65536 ms (from the system's random source), drawn anew each call: a
// host adds one, drawn once, to its clock, so that the low 16 bits are any value alike.
DWORD randomClockStart();

} // namespace platform::host
