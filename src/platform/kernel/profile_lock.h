// The advisory lock that serialises the writers of one profile file: each read-modify-write
// runs under it, so that no write that reported success is lost to another writer's rename.
#pragma once

#include <filesystem>
#include <optional>
#include <utility>

namespace platform {

class ProfileLock {
public:
    // Waits a few seconds at most for the lock of this file (a lock file beside it, created
    // when missing, never through a link); none when it cannot be had.
    static std::optional<ProfileLock> take(const std::filesystem::path& file);

    ProfileLock(ProfileLock&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) { }
    ProfileLock& operator=(ProfileLock&&) = delete;
    ~ProfileLock();

private:
    explicit ProfileLock(int descriptor) : descriptor_(descriptor) { }
    int descriptor_;
};

} // namespace platform
