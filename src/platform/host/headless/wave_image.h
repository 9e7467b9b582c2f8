// Reading of the RIFF/WAVE images the program plays: uncompressed PCM, 8 or 16 bits, one or
// two channels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace platform::host {

struct WaveImage {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::span<const std::uint8_t> samples; // whole frames only, inside the image

    std::size_t frameCount() const { return samples.size() / std::size_t(channels * bitsPerSample / 8); }
    // Milliseconds the image plays, rounded up.
    std::int64_t durationMs() const
    {
        return std::int64_t((std::uint64_t(frameCount()) * 1000 + std::uint64_t(sampleRate) - 1) /
                            std::uint64_t(sampleRate));
    }
    // One frame as a mono value from -32768 to 32767.
    int monoSample(std::size_t frame) const;
};

// Nullopt for anything that is not a playable image; never reads outside the given bytes.
std::optional<WaveImage> parseWaveImage(std::span<const std::uint8_t> image);

} // namespace platform::host
