// A build without libpng (the Windows and web targets): no surface is written, and the hosts
// know it before they are asked for a capture.
#include "gdi/png.h"

namespace platform::gdi {

bool pngAvailable() { return false; }

bool writePng(const Surface&, const std::string&) { return false; }

} // namespace platform::gdi
