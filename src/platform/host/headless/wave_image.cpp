// RIFF/WAVE parsing: walk the chunks, take the format and the sample data.
#include "host/headless/wave_image.h"

#include "core/little_endian.h"

#include <algorithm>
#include <cstring>

namespace platform::host {
namespace {

// Finds the format and samples in a WAV image and turns single frames into mono values.
// parseWaveImage copies nothing: the samples it returns point into the caller's bytes, which must
// outlive them. The format check here also guards the arithmetic elsewhere, as it rules out a zero
// rate, channel count or frame size before anything divides by them.
bool formatPlayable(const WaveImage& wave, std::uint16_t formatTag)
{
    return formatTag == 1 && (wave.channels == 1 || wave.channels == 2) && wave.sampleRate >= 1000 &&
           wave.sampleRate <= 192000 && (wave.bitsPerSample == 8 || wave.bitsPerSample == 16);
}

} // namespace

// The frame must be below frameCount(), which is not checked here. 8-bit samples are unsigned
// around 128, so 0 becomes -32768 and 255 becomes 32512; two channels are averaged, 1000 and -500
// giving 250.
int WaveImage::monoSample(std::size_t frame) const
{
    int sum = 0;
    std::size_t bytes = std::size_t(bitsPerSample / 8);
    const std::uint8_t* p = samples.data() + frame * std::size_t(channels) * bytes;
    for (int c = 0; c < channels; ++c, p += bytes)
        sum += bytes == 1 ? (int(p[0]) - 128) << 8 : int(std::int16_t(readLittle16(p)));
    return sum / channels;
}

std::optional<WaveImage> parseWaveImage(std::span<const std::uint8_t> image)
{
    if (image.size() < 12 || std::memcmp(image.data(), "RIFF", 4) != 0 || std::memcmp(image.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    // The RIFF size does not count its own 8-byte header. The smaller of declared and real length
    // wins, so a cut-off image is read as far as it goes.
    std::size_t end = std::min<std::size_t>(image.size(), std::size_t(readLittle32(image.data() + 4)) + 8);
    WaveImage wave;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= end;) {
        const std::uint8_t* chunk = image.data() + at;
        std::size_t size = std::min<std::size_t>(readLittle32(chunk + 4), end - at - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            wave.channels = readLittle16(chunk + 10);
            wave.sampleRate = int(readLittle32(chunk + 12));
            wave.bitsPerSample = readLittle16(chunk + 22);
            if (!formatPlayable(wave, readLittle16(chunk + 8)))
                return std::nullopt;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
            std::size_t frameBytes = std::size_t(wave.channels * wave.bitsPerSample / 8);
            // Drops a partial last frame: 10 bytes of 16-bit stereo keep 8.
            wave.samples = image.subspan(at + 8, size - size % frameBytes);
            return wave;
        }
        // Chunks start on even offsets, so one of 5 bytes advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

} // namespace platform::host
