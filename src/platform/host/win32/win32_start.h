// The Win32 host's start-up: the screen-saver command line, the window it asks for, the
// layer, and the program run with the command line it knows.
#pragma once

#include <string>
#include <vector>

namespace platform::host::win32 {

// The process's exit code: the program's, or 2 for a command line that is not a saver's
// (after a message box), or 3 when the host could not start.
int runScreenSaver(const std::vector<std::string>& arguments);

} // namespace platform::host::win32
