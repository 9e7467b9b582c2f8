// The run's stand-in profile values (set from the host's command line), looked up by the
// profile reads before the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::optional<std::string> overlaidProfileValue(std::string_view fileName, std::string_view section,
                                                std::string_view key);

} // namespace platform
