// The window, dialog and control style names a resource script may use, with their
// documented Windows 3.1 values.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rc {

std::optional<std::uint32_t> styleValue(std::string_view name);

} // namespace rc
