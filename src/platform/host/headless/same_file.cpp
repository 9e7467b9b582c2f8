// One file under two names: the same file when both are there (a link or another spelling of
// the path), else the same path once made absolute and cleaned of "." and "..".
#include "host/headless/same_file.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace platform::host {
namespace {

namespace fs = std::filesystem;

struct NamedFile {
    std::string what; // "--trace", "the profile"
    std::string path;
};

bool sameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    // Asking the file system catches hard links and symbolic links, which comparing paths could
    // miss, but it needs both files to be there.
    if (fs::exists(a, error) && fs::exists(b, error))
        return fs::equivalent(a, b, error);
    // Works for outputs not yet created: the existing part of the path is resolved and the rest
    // cleaned as text, so "out/../a.gif" equals "a.gif".
    fs::path first = fs::weakly_canonical(fs::absolute(a, error), error);
    fs::path second = fs::weakly_canonical(fs::absolute(b, error), error);
    return !error && first == second;
}

} // namespace

std::string capturePathFor(const std::string& folder, std::int64_t tick)
{
    char name[32];
    // Tick 12 gives tick-000012.png. Longer numbers are not cut, and the buffer holds any 64-bit
    // value.
    std::snprintf(name, sizeof name, "tick-%06lld.png", static_cast<long long>(tick));
    return (fs::path(folder) / name).string();
}

std::optional<std::string> sameFileTwice(const HeadlessOptions& options, const std::string& profileFile)
{
    std::vector<NamedFile> files;
    // An empty path means the option was not given, so two absent options do not clash.
    for (auto [what, path] : {std::pair{"--input", &options.inputFile}, std::pair{"--trace", &options.traceFile},
                              std::pair{"--audio-out", &options.audioOut}, std::pair{"--record", &options.recordGif},
                              std::pair{"--count-creations", &options.creationCounts}})
        if (!path->empty())
            files.push_back({what, *path});
    for (std::int64_t tick : options.captureAt)
        files.push_back({"--capture", capturePathFor(options.captureDir, tick)});
    if (!profileFile.empty())
        files.push_back({"the profile", profileFile});
    for (std::size_t i = 0; i < files.size(); ++i)
        for (std::size_t j = i + 1; j < files.size(); ++j)
            if (files[i].what != files[j].what && sameFile(files[i].path, files[j].path))
                return files[i].what + " and " + files[j].what + " name the same file, " + files[j].path;
    return std::nullopt;
}

} // namespace platform::host
