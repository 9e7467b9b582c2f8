// The headless host's wave device: every image played, with the time it started, and the
// mix of them as one WAV file in time (a new image cuts off the one before).
#pragma once

#include "host/headless/wave_image.h"
#include "platform/types.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::host {

struct PlayedSound {
    DWORD startMs = 0;
    long tick = 0; // timer messages handled before it started
    std::vector<std::uint8_t> image{};
    std::optional<DWORD> stopMs{}; // cut off here by a stop or by the next sound
};

class SoundLog {
public:
    // False (and nothing logged) for an image that cannot be played.
    bool play(DWORD nowMs, long tick, std::span<const std::uint8_t> image);
    void stop(DWORD nowMs);
    const std::vector<PlayedSound>& played() const { return played_; }

    // 16-bit mono at 22050 Hz from startMs to endMs; false when the file cannot be written.
    bool writeWav(const std::string& path, DWORD startMs, DWORD endMs) const;

    static constexpr int outputRate = 22050;

private:
    std::vector<PlayedSound> played_;
};

} // namespace platform::host
