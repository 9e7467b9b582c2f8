// The saver's instance lock on flock(2).
#include "host/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace platform::host {
namespace {

// Opens without following a planted link and refuses a file that is not the user's own.
int openLockFile(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return -1;
    struct stat status { };
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

} // namespace

InstanceLock::~InstanceLock()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

bool InstanceLock::acquire(const std::string& path)
{
    if (descriptor_ >= 0)
        return true;
    int descriptor = openLockFile(path);
    if (descriptor < 0)
        return true;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return false;
    }
    descriptor_ = descriptor;
    return true;
}

bool InstanceLock::heldElsewhere(const std::string& path)
{
    InstanceLock probe;
    return !probe.acquire(path);
}

std::string instanceLockPath(const std::string& folder)
{
    return (std::filesystem::path(folder) / "ossivant.lock").string();
}

} // namespace platform::host
