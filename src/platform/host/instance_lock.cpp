// The saver's instance lock: one try at the storage seam's exclusive lock.
#include "host/instance_lock.h"

#include <chrono>

namespace platform::host {

LockAttempt InstanceLock::acquire(const std::string& path)
{
    if (held_.held())
        return {LockResult::Taken};
    storage::LockAttempt attempt = storage::lockFile(path, storage::LockMode::Exclusive, std::chrono::milliseconds(0));
    switch (attempt.result) {
    case LockResult::Taken: held_ = std::move(attempt.lock); return {LockResult::Taken};
    case LockResult::HeldElsewhere:
        return {LockResult::HeldElsewhere, "another saver holds " + path + "; this one ends at once"};
    case LockResult::Unusable: break;
    }
    if (path.empty())
        return {LockResult::Unusable, "no folder for the instance lock; running without it"};
    return {LockResult::Unusable,
            "cannot use the instance lock " + path + " (" + attempt.reason + "); running without it"};
}

bool InstanceLock::heldElsewhere(const std::string& path)
{
    InstanceLock probe;
    return probe.acquire(path).result == LockResult::HeldElsewhere;
}

std::string instanceLockPath(const std::string& folder) { return storage::pathIn(folder, "ossivant.lock"); }

} // namespace platform::host
