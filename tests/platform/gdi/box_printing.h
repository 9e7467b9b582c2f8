// Lets test failures show a region's boxes as coordinates.
#pragma once

#include "gdi/region.h"

#include <ostream>

namespace platform::gdi {

inline void PrintTo(const Box& box, std::ostream* out)
{
    *out << "(" << box.left << ", " << box.top << ", " << box.right << ", " << box.bottom << ")";
}

} // namespace platform::gdi
