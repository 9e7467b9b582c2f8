// Profile files in the profile directory that the host names. Without one, nothing is read
// and nothing written: the program runs on its defaults rather than leave its settings in
// whatever folder it was started from.
#include "kernel/profile_storage.h"
#include "host/host.h"
#include "platform/kernel.h"

#include <chrono>
#include <cstdio>
#include <set>

namespace platform {
namespace {

// Far longer than any write takes; a holder that keeps the lock longer makes the write fail
// rather than hang the program.
constexpr auto longestLockWait = std::chrono::seconds(5);

struct ProfileSettings {
    std::string directory;
    bool interruptBeforeRename = false;
    std::set<std::string> reportedTooLarge;
};

ProfileSettings& settings()
{
    static ProfileSettings state;
    return state;
}

void reportTooLarge(const std::string& file)
{
    if (settings().reportedTooLarge.insert(file).second)
        std::fprintf(stderr, "ossivant: %s is larger than %zu bytes: it is read as missing and never written\n",
                     file.c_str(), largestProfile);
}

} // namespace

void setProfileDirectory(std::string directory) { settings().directory = std::move(directory); }

std::string profileDirectory() { return settings().directory; }

void interruptProfileWritesBeforeRename(bool interrupt) { settings().interruptBeforeRename = interrupt; }

std::optional<std::string> profilePath(const char* fileName)
{
    if (settings().directory.empty() || !fileName || IS_INTRESOURCE(fileName))
        return std::nullopt;
    std::string_view name(fileName);
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string_view::npos)
        return std::nullopt;
    return storage::pathIn(settings().directory, name);
}

ReadOutcome readProfileFile(const std::string& file, std::string& text)
{
    ReadOutcome outcome = storage::readFile(file, largestProfile, text);
    if (outcome != ReadOutcome::TooLarge)
        return outcome;
    reportTooLarge(file);
    return ReadOutcome::Failed;
}

bool profileUnreadable(std::string_view fileName)
{
    auto path = profilePath(std::string(fileName).c_str());
    std::string text;
    return path && readProfileFile(*path, text) == ReadOutcome::Failed;
}

std::optional<storage::FileLock> lockProfileFile(const std::string& file)
{
    storage::LockAttempt attempt = storage::lockForReplacement(file, longestLockWait);
    if (attempt.result != storage::LockResult::Taken)
        return std::nullopt;
    return std::move(attempt.lock);
}

bool replaceProfileFile(const storage::FileLock& lock, const std::string& file, const std::string& text)
{
    return storage::replaceFile(lock, file, text,
                                settings().interruptBeforeRename ? storage::Interruption::BeforeRename
                                                                 : storage::Interruption::None);
}

} // namespace platform
