// The saver's instance lock: the storage seam's exclusive lock, which a saver waits for while
// a probe holds it for its moment; a probe takes it shared, so that probes never meet.
#include "host/instance_lock.h"

#include <chrono>

namespace platform::host {
namespace {

// Far longer than a probe holds the lock (a few microseconds), short enough that a second
// saver, which finds the first one's lock held all this while, still ends at once to the eye.
constexpr auto probeOutlasted = std::chrono::milliseconds(500);

} // namespace

LockAttempt InstanceLock::acquire(const std::string& path)
{
    if (held_.held())
        return {LockResult::Taken};
    storage::LockAttempt attempt = storage::lockFile(path, storage::LockMode::Exclusive, probeOutlasted);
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
    return storage::lockFile(path, storage::LockMode::Shared, std::chrono::milliseconds(0)).result ==
           LockResult::HeldElsewhere;
}

std::string instanceLockPath(const std::string& folder) { return storage::pathIn(folder, "ossivant.lock"); }

} // namespace platform::host
