// The storage seam in a web page: the page keeps its files in IndexedDB and hands the program
// the ones it has, as they were when it started; a replacement is one put in one IndexedDB
// transaction, which stores the whole new text or none of it, and the program reads its own
// write at once. One program runs in a page, so locks are kept in the program alone: they
// conflict between its own holders as they do between processes elsewhere.
#include "storage/storage.h"

#include <cstdlib>
#include <map>
#include <string>

extern "C" {
// web_library.js: the file's bytes in memory from malloc (the caller frees them), their count
// in *size; null when the page has no such file.
char* ossivant_web_file_read(const char* path, int* size);
// Stores the text as the file's whole content; 0 when the page could not take it.
int ossivant_web_file_replace(const char* path, const char* text, int size);
}

namespace platform::storage {
namespace {

struct HeldLock {
    std::string path;
    LockMode mode;
};

std::map<std::intptr_t, HeldLock>& heldLocks()
{
    static std::map<std::intptr_t, HeldLock> locks;
    return locks;
}

bool usablePath(const std::string& path) { return !path.empty() && path.front() == '/'; }

bool conflicts(const std::string& path, LockMode mode)
{
    for (const auto& [id, held] : heldLocks())
        if (held.path == path && (mode == LockMode::Exclusive || held.mode == LockMode::Exclusive))
            return true;
    return false;
}

} // namespace

ReadOutcome readFile(const std::string& path, std::size_t limit, std::string& text)
{
    if (!usablePath(path))
        return ReadOutcome::Failed;
    int size = 0;
    char* bytes = ossivant_web_file_read(path.c_str(), &size);
    if (!bytes)
        return ReadOutcome::Missing;
    ReadOutcome outcome = std::size_t(size) > limit ? ReadOutcome::TooLarge : ReadOutcome::Read;
    if (outcome == ReadOutcome::Read)
        text.assign(bytes, std::size_t(size));
    std::free(bytes);
    return outcome;
}

// Nothing else runs in the page while the program waits, so a conflicting holder would still
// hold the lock after any wait: one try decides.
LockAttempt lockFile(const std::string& path, LockMode mode, std::chrono::milliseconds)
{
    if (!usablePath(path))
        return LockAttempt{.result = LockResult::Unusable, .reason = "it is not a full path"};
    if (conflicts(path, mode))
        return LockAttempt{.result = LockResult::HeldElsewhere};
    static std::intptr_t nextId = 0;
    std::intptr_t id = nextId++;
    heldLocks().emplace(id, HeldLock{path, mode});
    return LockAttempt{.result = LockResult::Taken, .lock = FileLock(id)};
}

void FileLock::release() noexcept
{
    if (native_ != none)
        heldLocks().erase(native_);
    native_ = none;
}

LockAttempt lockForReplacement(const std::string& path, std::chrono::milliseconds wait)
{
    return lockFile(path + ".lock", LockMode::Exclusive, wait);
}

bool replaceFile(const FileLock& held, const std::string& path, std::string_view text, Interruption interruption)
{
    if (!held.held() || !usablePath(path) || interruption == Interruption::BeforeRename)
        return false;
    return ossivant_web_file_replace(path.c_str(), text.data(), int(text.size())) != 0;
}

} // namespace platform::storage
