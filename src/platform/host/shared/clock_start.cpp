/*
 * Keeps the low 16 bits of one fresh random_device draw.
 */
#include "host/shared/clock_start.h"

#include <random>

namespace platform::host {

DWORD randomClockStart()
{
    std::random_device source;
    return static_cast<DWORD>(source() & 0xFFFFu);
}

} // namespace platform::host
