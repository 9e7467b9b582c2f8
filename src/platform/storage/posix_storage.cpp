// The storage seam on POSIX: reads that never wait on what is there, locks on flock(2) held by
// a descriptor (so the system releases them when the holder dies), and replacements through a
// synced temporary file renamed over the old one, the folder synced after.
#include "storage/storage.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <variant>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::storage {
namespace {

namespace fs = std::filesystem;

constexpr auto retryEvery = std::chrono::milliseconds(2);

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) { }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

std::string reasonFor(int error) { return error == ELOOP ? "it is a symbolic link" : std::strerror(error); }

// Reads to the end, or to one byte past the limit.
bool readAll(int fd, std::size_t limit, std::string& text)
{
    text.clear();
    char buffer[65536];
    while (text.size() <= limit) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        text.append(buffer, std::size_t(got));
    }
    return true;
}

bool writeAll(int fd, std::string_view text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The open lock file, or why it cannot be used. Never follows a planted link and refuses a
// file that is not the user's own.
std::variant<int, std::string> openLockFile(const std::string& path)
{
    std::error_code ignored;
    fs::create_directories(fs::path(path).parent_path(), ignored);
    Descriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0)
        return reasonFor(errno);
    struct stat status { };
    if (::fstat(fd.get(), &status) != 0)
        return reasonFor(errno);
    if (!S_ISREG(status.st_mode))
        return "it is not a regular file";
    if (status.st_uid != ::geteuid())
        return "it belongs to another user";
    return fd.release();
}

// A file kept as a link (a folder of dotfiles, say) is replaced where the link points, so the
// link stays.
fs::path replacedFile(const std::string& path)
{
    std::error_code error;
    if (!fs::is_symlink(path, error))
        return path;
    fs::path target = fs::weakly_canonical(path, error);
    return error ? fs::path(path) : target;
}

fs::path besideFile(const fs::path& file, const char* suffix)
{
    return file.parent_path() / ("." + file.filename().string() + suffix);
}

// One fixed name, safe under the file's lock. Writers of earlier versions named theirs with a
// process id and a count; those are cleared too.
fs::path temporaryFor(const fs::path& file) { return besideFile(file, ".tmp"); }

void clearTemporaries(const fs::path& file)
{
    fs::path temporary = temporaryFor(file);
    ::unlink(temporary.c_str());
    std::string numbered = temporary.filename().string() + "-";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), error))
        if (entry.path().filename().string().starts_with(numbered))
            ::unlink(entry.path().c_str());
}

// Writes and syncs the temporary file with the old file's permissions.
bool writeTemporary(int fd, const fs::path& file, std::string_view text)
{
    struct stat old { };
    if (::stat(file.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0)
        return false;
    return writeAll(fd, text) && ::fsync(fd) == 0;
}

void syncFolder(const fs::path& folder)
{
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

} // namespace

void FileLock::release() noexcept
{
    if (native_ != none)
        ::close(static_cast<int>(native_));
    native_ = none;
}

ReadOutcome readFile(const std::string& path, std::size_t limit, std::string& text)
{
    if (path.empty())
        return ReadOutcome::Failed;
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Failed;
    struct stat status { };
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) || !readAll(fd.get(), limit, text))
        return ReadOutcome::Failed;
    return text.size() > limit ? ReadOutcome::TooLarge : ReadOutcome::Read;
}

LockAttempt lockFile(const std::string& path, LockMode mode, std::chrono::milliseconds wait)
{
    if (path.empty())
        return {LockResult::Unusable, "no path was given"};
    auto opened = openLockFile(path);
    if (auto* reason = std::get_if<std::string>(&opened))
        return {LockResult::Unusable, *reason};
    FileLock lock(std::get<int>(opened));
    const int operation = (mode == LockMode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    const auto giveUp = std::chrono::steady_clock::now() + wait;
    while (::flock(static_cast<int>(lock.native()), operation) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return {LockResult::Unusable, reasonFor(errno)};
        if (std::chrono::steady_clock::now() >= giveUp)
            return {LockResult::HeldElsewhere};
        std::this_thread::sleep_for(retryEvery);
    }
    return {LockResult::Taken, {}, std::move(lock)};
}

LockAttempt lockForReplacement(const std::string& path, std::chrono::milliseconds wait)
{
    if (path.empty())
        return {LockResult::Unusable, "no path was given"};
    const fs::path file = replacedFile(path);
    std::error_code error;
    if (fs::exists(file, error) && !fs::is_regular_file(file, error))
        return {LockResult::Unusable, "it is not a regular file"};
    return lockFile(besideFile(file, ".lock").string(), LockMode::Exclusive, wait);
}

bool replaceFile(const FileLock& held, const std::string& path, std::string_view text, Interruption interruption)
{
    if (!held.held() || path.empty())
        return false;
    const fs::path file = replacedFile(path);
    clearTemporaries(file);
    const fs::path temporary = temporaryFor(file);
    // The owner's alone, since a profile can hold a password; a file it replaces passes on its mode.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool written = writeTemporary(fd, file, text);
    written = ::close(fd) == 0 && written;
    if (written && interruption == Interruption::BeforeRename)
        return false; // as if the process died here: the temporary file stays behind
    if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(file.parent_path());
    return true;
}

} // namespace platform::storage
