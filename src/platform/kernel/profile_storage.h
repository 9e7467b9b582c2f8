// Profile files: where they live, reading them, and replacing them under their lock, through
// the storage seam.
#pragma once

#include "storage/storage.h"

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// Far beyond any real profile: a larger file is not read (it may be a link to something
// endless) and never written over.
constexpr std::size_t largestProfile = 1 << 20;

// The file's path in the profile directory; none for a name with a folder part, "." and "..",
// or when the host set no profile directory.
std::optional<std::string> profilePath(const char* fileName);

using storage::ReadOutcome;

// Only a regular file up to largestProfile is read; anything else there (a folder, a FIFO, a
// device, a file that cannot be read) fails, and never blocks. A file over the limit is
// reported once on standard error and fails.
ReadOutcome readProfileFile(const std::string& file, std::string& text);

// The lock under which a write reads the file and replaces it, waiting a few seconds at most.
// Creates the folder when missing; none when the file cannot be written (something other
// than a regular file is there) or another writer kept the lock.
std::optional<storage::FileLock> lockProfileFile(const std::string& file);

// Under the file's lock: replaces the file; false when it could not be replaced.
bool replaceProfileFile(const storage::FileLock& lock, const std::string& file, const std::string& text);

} // namespace platform
