// The headless host's wave device: what was played, kept only where asked for: as a list of
// the sounds played (for tests that look at it) and as a WAV recording streamed in time.
#pragma once

#include "host/headless/wav_recorder.h"
#include "host/headless/wave_image.h"
#include "platform/types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::host {

struct PlayedSound {
    DWORD startMs = 0;
    std::int64_t tick = 0; // timer messages handled before it started
    std::vector<std::uint8_t> image{};
    std::optional<DWORD> stopMs{}; // cut off here by a stop or by the next sound
};

class SoundLog {
public:
    explicit SoundLog(bool keepPlayed = true) : keepPlayed_(keepPlayed) { }

    // Streams what is played from now on to a WAV file; false when it cannot be created, and
    // recordError says why.
    bool record(const std::string& path, DWORD startMs, std::uint64_t dataLimit = WavRecorder::largestData);
    const std::string& recordError() const { return recordError_; }

    // False (and nothing logged) for an image that cannot be played.
    bool play(DWORD nowMs, std::int64_t tick, std::span<const std::uint8_t> image);
    void stop(DWORD nowMs);
    // Ends the recording at endMs; the reason when it is not whole.
    std::optional<std::string> finish(DWORD endMs);

    const std::vector<PlayedSound>& played() const { return played_; }

    static constexpr int outputRate = WavRecorder::outputRate;

private:
    bool keepPlayed_;
    std::vector<PlayedSound> played_;
    std::unique_ptr<WavRecorder> recorder_;
    std::string recordError_;
};

} // namespace platform::host
