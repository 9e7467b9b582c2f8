// Profile files on disk. A write never leaves a torn file: the new text goes to a temporary
// file beside the old one, is synced, and is renamed over it; the folder is synced after.
#include "kernel/profile_storage.h"
#include "platform/kernel.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

struct ProfileSettings {
    std::optional<std::string> directory;
    bool interruptBeforeRename = false;
    unsigned temporaryCount = 0;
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

// Creates a fresh temporary file beside `file`; -1 when none could be made.
int createTemporary(const std::filesystem::path& file, std::filesystem::path& temporary)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = file.parent_path() / ("." + file.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                                          std::to_string(++settings().temporaryCount));
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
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
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return error ? ReadOutcome::Failed : ReadOutcome::Missing;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return ReadOutcome::Failed;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.bad() ? ReadOutcome::Failed : ReadOutcome::Read;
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

bool replaceProfileFile(const std::filesystem::path& linkOrFile, const std::string& text)
{
    const std::filesystem::path file = replacedFile(linkOrFile);
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return false;
    std::filesystem::path temporary;
    int fd = createTemporary(file, temporary);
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
