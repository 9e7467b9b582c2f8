// Profile files on disk: where they live, reading them, and replacing them atomically
// (a synced temporary file in the same folder, renamed over the old one).
#pragma once

#include "kernel/profile_lock.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Far beyond any real profile: a larger file is not read (it may be a link to something
// endless) and never written over.
constexpr std::size_t largestProfile = 1 << 20;

// The file's path in the profile directory; none for a name with a folder part, or "." and "..".
std::optional<std::filesystem::path> profilePath(const char* fileName);

enum class ReadOutcome { Read, Missing, Failed };

// Only a regular file up to largestProfile is read; anything else there (a folder, a FIFO, a
// device, a file that cannot be read) fails, and never blocks. A file over the limit is
// reported once on standard error.
ReadOutcome readProfileFile(const std::filesystem::path& file, std::string& text);

// The lock under which a write reads the file and replaces it. Creates the folder when
// missing; none when the file cannot be written (something other than a regular file is there).
std::optional<ProfileLock> lockProfileFile(const std::filesystem::path& file);

// Under the file's lock: replaces the file, first clearing the temporary files that
// interrupted writers left; false when the file could not be replaced.
bool replaceProfileFile(const std::filesystem::path& file, const std::string& text);

} // namespace platform
