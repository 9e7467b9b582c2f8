// The lock that tells a saver whether another saver of the same user is running: a file
// locked for as long as the holding process lives, released by the system when it ends.
#pragma once

#include <string>

namespace platform::host {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock on this file (created when missing, with its folder). False when
    // another process holds it; a file that cannot be opened counts as not held.
    bool acquire(const std::string& path);
    // True when another process holds the lock now; takes nothing.
    static bool heldElsewhere(const std::string& path);

private:
    int descriptor_ = -1;
};

// Where the lock lives: $XDG_RUNTIME_DIR for a saver on the display, the profile directory
// for a headless run (so that runs with their own profile directories do not meet).
std::string instanceLockPath(const std::string& folder);

} // namespace platform::host
