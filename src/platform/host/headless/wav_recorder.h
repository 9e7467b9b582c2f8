// The headless recording: what was played, streamed to a WAV file in time (16-bit mono at
// 22050 Hz) while the run goes on, holding only the sound that is playing now.
#pragma once

#include "host/headless/wave_image.h"
#include "platform/types.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::host {

class WavRecorder {
public:
    static constexpr int outputRate = 22050;
    // The most sample bytes a WAV file can describe: its sizes are 32-bit.
    static constexpr std::uint64_t largestData = 0xFFFFFFFFull - 36 - 1;

    // None, and the reason, when the file cannot be created. startMs is the time of the file's
    // first sample.
    static std::unique_ptr<WavRecorder> create(const std::string& path, DWORD startMs,
                                               std::uint64_t dataLimit = largestData, std::string* reason = nullptr);
    ~WavRecorder();

    // A new sound cuts off the one before (the image is playable: parseWaveImage accepts it).
    void play(DWORD nowMs, std::span<const std::uint8_t> image);
    void stop(DWORD nowMs);
    // Writes up to endMs and completes the header; the reason when the file is not whole
    // (it would pass the limit, or a write failed), and then the file holds what fitted.
    std::optional<std::string> finish(DWORD endMs);

private:
    WavRecorder(std::FILE* file, std::string path, DWORD startMs, std::uint64_t dataLimit);
    void renderUntil(DWORD ms);
    bool writeHeader(std::uint32_t dataBytes);

    std::FILE* file_;
    std::string path_;
    DWORD startMs_;
    std::uint64_t dataLimit_;
    std::uint64_t framesWritten_ = 0;
    std::vector<std::uint8_t> playing_; // the current sound's image, empty when silent
    std::uint64_t playingFrom_ = 0;     // output frame at which it started
    bool full_ = false;
    bool failed_ = false;
    int writeError_ = 0; // errno of the write that failed
};

} // namespace platform::host
