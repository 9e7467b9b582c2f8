// The command line Windows gives a screen saver: /s runs it, /p HWND shows the preview inside
// that window, /c (or /c:HWND, or nothing at all) configures it, /a HWND changes its password.
// The switch may start with / or -, in either case, its window after a colon or a blank.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform::host::win32 {

enum class SaverMode { Run, Preview, Configure, ChangePassword };

struct SaverCommand {
    SaverMode mode = SaverMode::Configure;
    std::uintptr_t window = 0; // the preview's parent, or the dialog's owner; 0 for none
    bool operator==(const SaverCommand&) const = default;
};

struct ArgumentError {
    std::string message;
};

std::variant<SaverCommand, ArgumentError> parseSaverArguments(const std::vector<std::string>& arguments);

} // namespace platform::host::win32
