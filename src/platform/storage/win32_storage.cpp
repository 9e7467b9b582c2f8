// The storage seam on Windows: paths as UTF-16, reads through a handle that shares the file
// with writers, locks by LockFileEx on a handle (the system drops them when the holder ends),
// and replacements through a temporary file written with _wopen, flushed with _commit and
// moved over the old one by MoveFileExW with write-through.
#include "storage/storage.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace platform::storage {
namespace {

namespace fs = std::filesystem;

constexpr auto retryEvery = std::chrono::milliseconds(2);
// A reader holds the old file open for a moment; the move over it waits that long at most.
constexpr auto replaceRetryFor = std::chrono::milliseconds(1000);

std::wstring wide(const std::string& text)
{
    std::wstring result;
    if (text.empty())
        return result;
    int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), int(text.size()), nullptr, 0);
    if (length <= 0)
        return result;
    result.resize(std::size_t(length));
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), int(text.size()), result.data(), length);
    for (wchar_t& c : result)
        if (c == L'/')
            c = L'\\';
    return result;
}

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) { }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }
    HANDLE release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool isMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// Reads to the end, or to one byte past the limit.
bool readAll(HANDLE file, std::size_t limit, std::string& text)
{
    text.clear();
    char buffer[65536];
    while (text.size() <= limit) {
        DWORD got = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr))
            return false;
        if (got == 0)
            return true;
        text.append(buffer, got);
    }
    return true;
}

bool writeAll(int fd, std::string_view text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        unsigned chunk = unsigned(std::min<std::size_t>(text.size() - done, 1u << 30));
        int written = _write(fd, text.data() + done, chunk);
        if (written <= 0)
            return false;
        done += std::size_t(written);
    }
    return true;
}

// A lock file as it stands: usable (a regular file, or nothing yet), or why not.
std::string refusal(const std::wstring& path)
{
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return {};
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return "it is a symbolic link";
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return "it is not a regular file";
    return {};
}

std::string reasonFor(DWORD error)
{
    switch (error) {
    case ERROR_ACCESS_DENIED: return "access is denied";
    case ERROR_PATH_NOT_FOUND: return "its folder cannot be made";
    case ERROR_SHARING_VIOLATION: return "another program holds it";
    default: return "error " + std::to_string(error);
    }
}

// A file kept as a link is replaced where the link points, so the link stays.
fs::path replacedFile(const std::wstring& path)
{
    std::error_code error;
    if (!fs::is_symlink(path, error))
        return path;
    fs::path target = fs::weakly_canonical(path, error);
    return error ? fs::path(path) : target;
}

fs::path besideFile(const fs::path& file, const wchar_t* suffix)
{
    return file.parent_path() / (L"." + file.filename().wstring() + suffix);
}

// One fixed name, safe under the file's lock; the numbered names of earlier writers too.
fs::path temporaryFor(const fs::path& file) { return besideFile(file, L".tmp"); }

void clearTemporaries(const fs::path& file)
{
    fs::path temporary = temporaryFor(file);
    DeleteFileW(temporary.c_str());
    std::wstring numbered = temporary.filename().wstring() + L"-";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), error))
        if (entry.path().filename().wstring().starts_with(numbered))
            DeleteFileW(entry.path().c_str());
}

bool moveOver(const fs::path& temporary, const fs::path& file)
{
    const auto giveUp = std::chrono::steady_clock::now() + replaceRetryFor;
    for (;;) {
        if (MoveFileExW(temporary.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        DWORD error = GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) ||
            std::chrono::steady_clock::now() >= giveUp)
            return false;
        std::this_thread::sleep_for(retryEvery);
    }
}

} // namespace

void FileLock::release() noexcept
{
    if (native_ != none)
        CloseHandle(reinterpret_cast<HANDLE>(native_)); // its locks go with it
    native_ = none;
}

ReadOutcome readFile(const std::string& path, std::size_t limit, std::string& text)
{
    std::wstring name = wide(path);
    if (name.empty())
        return ReadOutcome::Failed;
    // Shared for writing and deleting, so that a writer's move over the file is never refused.
    Handle file(
        CreateFileW(name.c_str(), GENERIC_READ, shareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return isMissing(GetLastError()) ? ReadOutcome::Missing : ReadOutcome::Failed;
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(file.get(), &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !readAll(file.get(), limit, text))
        return ReadOutcome::Failed;
    return text.size() > limit ? ReadOutcome::TooLarge : ReadOutcome::Read;
}

LockAttempt lockFile(const std::string& path, LockMode mode, std::chrono::milliseconds wait)
{
    std::wstring name = wide(path);
    if (name.empty())
        return {LockResult::Unusable, "no path was given"};
    if (std::string reason = refusal(name); !reason.empty())
        return {LockResult::Unusable, reason};
    std::error_code ignored;
    fs::create_directories(fs::path(name).parent_path(), ignored);
    // Not through a link planted after the look above: the handle is the link's own then.
    Handle file(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, shareAll, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.valid())
        return {LockResult::Unusable, reasonFor(GetLastError())};
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(file.get(), &information))
        return {LockResult::Unusable, "it is not a regular file"};
    if (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return {LockResult::Unusable, "it is a symbolic link"};
    FileLock lock(reinterpret_cast<std::intptr_t>(file.release()));
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (mode == LockMode::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    const auto giveUp = std::chrono::steady_clock::now() + wait;
    for (;;) {
        OVERLAPPED at{}; // the first byte, past the empty file's end: nobody reads it
        if (LockFileEx(reinterpret_cast<HANDLE>(lock.native()), flags, 0, 1, 0, &at))
            return {LockResult::Taken, {}, std::move(lock)};
        DWORD error = GetLastError();
        if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING)
            return {LockResult::Unusable, reasonFor(error)};
        if (std::chrono::steady_clock::now() >= giveUp)
            return {LockResult::HeldElsewhere};
        std::this_thread::sleep_for(retryEvery);
    }
}

LockAttempt lockForReplacement(const std::string& path, std::chrono::milliseconds wait)
{
    std::wstring name = wide(path);
    if (name.empty())
        return {LockResult::Unusable, "no path was given"};
    const fs::path file = replacedFile(name);
    std::error_code error;
    if (fs::exists(file, error) && !fs::is_regular_file(file, error))
        return {LockResult::Unusable, "it is not a regular file"};
    std::u8string lockName = besideFile(file, L".lock").u8string();
    return lockFile(std::string(lockName.begin(), lockName.end()), LockMode::Exclusive, wait);
}

bool replaceFile(const FileLock& held, const std::string& path, std::string_view text, Interruption interruption)
{
    std::wstring name = wide(path);
    if (!held.held() || name.empty())
        return false;
    const fs::path file = replacedFile(name);
    clearTemporaries(file);
    const fs::path temporary = temporaryFor(file);
    // A new file in the user's own folder takes that folder's access, the user's alone.
    int fd = _wopen(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (fd < 0)
        return false;
    bool written = writeAll(fd, text) && _commit(fd) == 0;
    written = _close(fd) == 0 && written;
    if (written && interruption == Interruption::BeforeRename)
        return false; // as if the process died here: the temporary file stays behind
    if (!written || !moveOver(temporary, file)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace platform::storage
