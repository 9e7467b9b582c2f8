// The lock that tells a saver whether another saver of the same user is running: a file
// locked for as long as the holding process lives, released by the system when it ends.
#pragma once

#include "storage/storage.h"

#include <string>

namespace platform::host {

using storage::LockResult;

struct LockAttempt {
    LockResult result = LockResult::Unusable;
    std::string reason{}; // for standard error, when the lock was not taken
};

class InstanceLock {
public:
    // Takes the lock on this file, created (owner only, with its folder) when missing. A link,
    // a folder or another user's file there is never used: the lock is then Unusable. Waits
    // out a probe's brief hold: a probe beside a starting saver never makes it give up.
    LockAttempt acquire(const std::string& path);
    // True when a saver holds the lock now. Keeps nothing, and holds the lock for its moment
    // only shared, so that two probes at once both find no saver.
    static bool heldElsewhere(const std::string& path);

private:
    storage::FileLock held_;
};

// Where the lock lives: $XDG_RUNTIME_DIR for a saver on the display, the profile directory
// for a headless run (so that runs with their own profile directories do not meet). None
// (an empty path, which no lock takes) without a folder.
std::string instanceLockPath(const std::string& folder);

} // namespace platform::host
