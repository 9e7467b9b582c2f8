// The saver's instance lock on flock(2).
#include "host/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <variant>

namespace platform::host {
namespace {

std::string unusable(const std::string& path, const std::string& why)
{
    return "cannot use the instance lock " + path + " (" + why + "); running without it";
}

// The open lock file, or why it cannot be used. Never follows a planted link and refuses a
// file that is not the user's own.
std::variant<int, std::string> openLockFile(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return unusable(path, errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
    struct stat status { };
    std::string problem;
    if (::fstat(descriptor, &status) != 0)
        problem = std::strerror(errno);
    else if (!S_ISREG(status.st_mode))
        problem = "it is not a regular file";
    else if (status.st_uid != ::geteuid())
        problem = "it belongs to another user";
    if (problem.empty())
        return descriptor;
    ::close(descriptor);
    return unusable(path, problem);
}

} // namespace

InstanceLock::~InstanceLock()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

LockAttempt InstanceLock::acquire(const std::string& path)
{
    if (descriptor_ >= 0)
        return {LockResult::Taken};
    auto opened = openLockFile(path);
    if (auto* reason = std::get_if<std::string>(&opened))
        return {LockResult::Unusable, *reason};
    int descriptor = std::get<int>(opened);
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return {LockResult::HeldElsewhere, "another saver holds " + path + "; this one ends at once"};
    }
    descriptor_ = descriptor;
    return {LockResult::Taken};
}

bool InstanceLock::heldElsewhere(const std::string& path)
{
    InstanceLock probe;
    return probe.acquire(path).result == LockResult::HeldElsewhere;
}

std::string instanceLockPath(const std::string& folder)
{
    return (std::filesystem::path(folder) / "ossivant.lock").string();
}

} // namespace platform::host
