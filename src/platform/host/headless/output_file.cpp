// Opening outputs without blocking: O_NONBLOCK makes opening a FIFO without a reader fail at
// once (ENXIO) instead of waiting for one; writes then block as usual.
#include "host/headless/output_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform::host {

OutputFile openOutput(const std::string& path, std::string& reason)
{
    if (path.empty()) {
        reason = "no file was named";
        return nullptr;
    }
#ifdef _WIN32
    OutputFile file(std::fopen(path.c_str(), "wb"));
    if (!file)
        reason = std::strerror(errno);
    return file;
#else
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        reason = errno == ENXIO ? "it is a FIFO that nobody reads" : std::strerror(errno);
        return nullptr;
    }
    int flags = ::fcntl(fd, F_GETFL);
    OutputFile file(flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? ::fdopen(fd, "wb") : nullptr);
    if (!file) {
        reason = std::strerror(errno);
        ::close(fd);
    }
    return file;
#endif
}

void discardOutput(const std::string& path)
{
    std::error_code error;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error)))
        std::filesystem::remove(path, error);
}

} // namespace platform::host
