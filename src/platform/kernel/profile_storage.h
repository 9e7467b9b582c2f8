// Profile files on disk: where they live, reading them, and replacing them atomically
// (a synced temporary file in the same folder, renamed over the old one).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The file's path in the profile directory; none for a name with a folder part, or "." and "..".
std::optional<std::filesystem::path> profilePath(const char* fileName);

enum class ReadOutcome { Read, Missing, Failed };

ReadOutcome readProfileFile(const std::filesystem::path& file, std::string& text);

// Creates the folder when missing; false when the file could not be replaced.
bool replaceProfileFile(const std::filesystem::path& file, const std::string& text);

} // namespace platform
