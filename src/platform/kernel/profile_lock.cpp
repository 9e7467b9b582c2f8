// Profile write locks on flock(2), held by a descriptor and released by the system when the
// holder dies, so a killed writer never leaves the file locked.
#include "kernel/profile_lock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

// Far longer than any write takes; a holder that keeps it longer makes the write fail
// rather than hang the program.
constexpr auto longestWait = std::chrono::seconds(5);
constexpr auto retryEvery = std::chrono::milliseconds(2);

} // namespace

std::optional<ProfileLock> ProfileLock::take(const std::filesystem::path& file)
{
    std::filesystem::path lockFile = file.parent_path() / ("." + file.filename().string() + ".lock");
    int descriptor = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status { };
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return std::nullopt;
    }
    auto giveUp = std::chrono::steady_clock::now() + longestWait;
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() > giveUp) {
            ::close(descriptor);
            return std::nullopt;
        }
        std::this_thread::sleep_for(retryEvery);
    }
    return ProfileLock(descriptor);
}

ProfileLock::~ProfileLock()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

} // namespace platform
