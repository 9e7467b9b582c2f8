// Two of a headless run's files on one file (its input script, trace, recordings, captures,
// creation counts, or any of them and the profile) would overwrite each other: the run is
// refused before it starts.
#pragma once

#include "host/shared/host_options.h"

#include <optional>
#include <string>

namespace platform::host {

// The file of each capture tick in the capture folder.
std::string capturePathFor(const std::string& folder, std::int64_t tick);

// Which two name one file, as a message; none when every file is a file of its own.
std::optional<std::string> sameFileTwice(const HeadlessOptions& options, const std::string& profileFile);

} // namespace platform::host
