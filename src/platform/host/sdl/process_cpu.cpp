// The process's processor time from getrusage.
#include "host/sdl/process_cpu.h"

#include <sys/resource.h>

namespace platform::host {

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace platform::host
