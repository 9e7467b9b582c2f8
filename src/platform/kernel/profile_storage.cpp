// Profile files on disk. A write never leaves a torn file: the new text goes to a temporary
// file beside the old one, is synced, and is renamed over it; the folder is synced after.
#include "kernel/profile_storage.h"
#include "platform/kernel.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

struct ProfileSettings {
    std::optional<std::string> directory;
    bool interruptBeforeRename = false;
    std::set<std::string> reportedTooLarge;
};

ProfileSettings& settings()
{
    static ProfileSettings state;
    return state;
}

std::string defaultProfileDirectory()
{
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::string(config) + "/ossivant";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/ossivant";
}

bool writeAll(int fd, const std::string& text)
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

// One fixed name, safe under the file's lock. Writers of earlier versions named theirs
// with a process id and a count; those are cleared too.
std::filesystem::path temporaryFor(const std::filesystem::path& file)
{
    return file.parent_path() / ("." + file.filename().string() + ".tmp");
}

void clearTemporaries(const std::filesystem::path& file)
{
    std::filesystem::path temporary = temporaryFor(file);
    ::unlink(temporary.c_str());
    std::string numbered = temporary.filename().string() + "-";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error))
        if (entry.path().filename().string().starts_with(numbered))
            ::unlink(entry.path().c_str());
}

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

private:
    int fd_;
};

void reportTooLarge(const std::filesystem::path& file)
{
    if (settings().reportedTooLarge.insert(file.string()).second)
        std::fprintf(stderr, "ossivant: %s is larger than %zu bytes: it is read as missing and never written\n",
                     file.c_str(), largestProfile);
}

// Reads to the end, or to one byte past the limit.
bool readAll(int fd, std::string& text)
{
    text.clear();
    char buffer[65536];
    while (text.size() <= largestProfile) {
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

// Writes and syncs the temporary file with the old file's permissions.
bool writeTemporary(int fd, const std::filesystem::path& file, const std::string& text)
{
    struct stat old { };
    if (::stat(file.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0)
        return false;
    return writeAll(fd, text) && ::fsync(fd) == 0;
}

void syncFolder(const std::filesystem::path& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

void setProfileDirectory(std::string directory) { settings().directory = std::move(directory); }

std::string profileDirectory() { return settings().directory.value_or(defaultProfileDirectory()); }

void interruptProfileWritesBeforeRename(bool interrupt) { settings().interruptBeforeRename = interrupt; }

std::optional<std::filesystem::path> profilePath(const char* fileName)
{
    if (!fileName || IS_INTRESOURCE(fileName))
        return std::nullopt;
    std::string_view name(fileName);
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string_view::npos)
        return std::nullopt;
    return std::filesystem::path(profileDirectory()) / std::string(name);
}

ReadOutcome readProfileFile(const std::filesystem::path& file, std::string& text)
{
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Failed;
    struct stat status { };
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) || !readAll(fd.get(), text))
        return ReadOutcome::Failed;
    if (text.size() > largestProfile) {
        reportTooLarge(file);
        return ReadOutcome::Failed;
    }
    return ReadOutcome::Read;
}

// A profile kept as a link (a folder of dotfiles, say) is replaced where the link points, so
// the link stays.
std::filesystem::path replacedFile(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(file, error))
        return file;
    std::filesystem::path target = std::filesystem::weakly_canonical(file, error);
    return error ? file : target;
}

std::optional<ProfileLock> lockProfileFile(const std::filesystem::path& linkOrFile)
{
    const std::filesystem::path file = replacedFile(linkOrFile);
    std::error_code error;
    if (std::filesystem::exists(file, error) && !std::filesystem::is_regular_file(file, error))
        return std::nullopt; // no lock file beside a device or inside someone else's folder
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return std::nullopt;
    return ProfileLock::take(file);
}

bool replaceProfileFile(const std::filesystem::path& linkOrFile, const std::string& text)
{
    const std::filesystem::path file = replacedFile(linkOrFile);
    clearTemporaries(file);
    const std::filesystem::path temporary = temporaryFor(file);
    // The owner's alone, since a profile can hold a password; a file it replaces passes on its mode.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool written = writeTemporary(fd, file, text);
    written = ::close(fd) == 0 && written;
    if (written && settings().interruptBeforeRename)
        return false; // as if the process died here: the temporary file stays behind
    if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(file.parent_path());
    return true;
}

} // namespace platform
