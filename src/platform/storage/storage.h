// The layer's one door to the file system: reading a profile file, replacing it atomically
// under a lock, and the lock files that tell one process from another. Each target builds one
// implementation of these calls (posix_storage.cpp, win32_storage.cpp, web_storage.cpp); the
// cases of tests/platform/storage hold every one of them to the same contract.
//
// Paths cross the seam as UTF-8 strings, whatever the system's own form ('/' separates folders
// on every target; an implementation whose system takes other paths, UTF-16 say, converts them
// itself). A std::filesystem::path would carry the system's narrow encoding, which on Windows
// is the ANSI code page, not UTF-8. An empty or relative path is the caller's fault: every
// call then fails as stated below and touches nothing, so that nothing lands in the working
// directory by accident.
//
// No call throws, blocks without bound or writes anything to standard error; a failure is a
// result, and the caller decides what to tell the user.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace platform::storage {

// The path of `name` in `folder`; empty when there is no folder.
inline std::string pathIn(std::string_view folder, std::string_view name)
{
    if (folder.empty())
        return {};
    return std::string(folder) + (folder.ends_with('/') ? "" : "/") + std::string(name);
}

// ---- Reading ----

enum class ReadOutcome {
    Read,     // `text` holds the whole file, byte for byte
    Missing,  // nothing is there (a link to nothing counts as nothing)
    TooLarge, // a regular file of more than `limit` bytes; `text` is unspecified
    Failed,   // anything else: a folder, a FIFO, a device, a file that cannot be read
};

// Reads the regular file at `path` (a link to one is followed) when it holds at most `limit`
// bytes. Never waits on what is there: a FIFO without a writer or a device fails at once.
ReadOutcome readFile(const std::string& path, std::size_t limit, std::string& text);

// ---- Locks ----

// Both kinds are needed, and they must conflict as stated: a running saver holds the instance
// lock exclusive, and a configuration dialog probes for it by taking it shared for a moment, so
// that probes never meet each other and a starting saver (which waits briefly) outlasts any probe.
enum class LockMode {
    Exclusive, // one holder, and no shared holder beside it
    Shared,    // any number of shared holders, and no exclusive one beside them
};

enum class LockResult {
    Taken,         // the attempt's `lock` holds the lock
    HeldElsewhere, // another holder kept a conflicting lock for all of the wait
    Unusable,      // the lock file cannot be used; `reason` says why
};

// A held lock, released when this object goes (or by the system when the holding process
// ends, however it ends: a killed holder never leaves the lock taken). Locks conflict between
// processes and between two FileLocks of one process alike. Move-only; a moved-from or
// default FileLock holds nothing.
class FileLock {
public:
    static constexpr std::intptr_t none = -1;

    FileLock() = default;
    // For the implementation alone: takes over its handle of a lock it holds.
    explicit FileLock(std::intptr_t native) : native_(native) { }
    FileLock(FileLock&& other) noexcept : native_(std::exchange(other.native_, none)) { }
    FileLock& operator=(FileLock&& other) noexcept
    {
        if (this != &other) {
            release();
            native_ = std::exchange(other.native_, none);
        }
        return *this;
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { release(); }

    bool held() const { return native_ != none; }
    std::intptr_t native() const { return native_; }

private:
    void release() noexcept; // each implementation's own: gives the lock and its handle back

    std::intptr_t native_ = none; // the implementation's handle (a descriptor, a HANDLE, an id)
};

struct LockAttempt {
    LockResult result = LockResult::Unusable;
    std::string reason{}; // for Unusable: why, in a few words ("it is a symbolic link")
    FileLock lock{};      // held when the result is Taken
};

// Takes the lock of the lock file at `path`, waiting up to `wait` (zero: one try) while a
// conflicting holder keeps it. A missing lock file is created, empty and for its owner alone,
// with any missing folders. Unusable, and nothing is created or changed through it, when a
// symbolic link is at `path` (even one to nothing), or a folder or anything but a regular
// file, or a file another user owns (where the system knows owners), or when the folder
// cannot be made or written.
LockAttempt lockFile(const std::string& path, LockMode mode, std::chrono::milliseconds wait);

// ---- Atomic replacement ----

// The lock under which one writer at a time reads the file at `path` and replaces it: an
// exclusive lock on a lock file beside the file a replacement writes (see replaceFile),
// taken as lockFile takes it, creating missing folders. Unusable, with no lock file made,
// when something other than a regular file is at `path` or at the end of its link: a write
// never puts a lock file beside a device or into someone else's folder.
LockAttempt lockForReplacement(const std::string& path, std::chrono::milliseconds wait);

enum class Interruption {
    None,
    BeforeRename, // for tests: stop as a crash would, once the temporary file is written and synced
};

// Replaces the file at `path` with `text`, so that a reader (or a crash at any moment) sees
// the old file whole or the new one whole, never a mix. The caller holds the lock that
// lockForReplacement(path) gave. When a symbolic link is at `path`, the file at its end is
// replaced and the link stays. The new file keeps the permissions of the one it replaces; a
// new file is its owner's alone (it may hold a password). The text is on the disk (synced,
// and the folder's entry too) before true is returned. Temporary files that interrupted
// writers left beside the file are cleared first, so that at most one is ever left.
//
// False when the file could not be replaced; the old file is then as it was. With
// Interruption::BeforeRename the call returns false after syncing the temporary file and
// leaves it where the next replacement clears it.
bool replaceFile(const FileLock& held, const std::string& path, std::string_view text,
                 Interruption interruption = Interruption::None);

} // namespace platform::storage
