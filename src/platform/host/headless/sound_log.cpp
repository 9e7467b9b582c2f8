// The headless wave device and its WAV recording.
#include "host/headless/sound_log.h"

#include <algorithm>
#include <fstream>

namespace platform::host {
namespace {

void putLe(std::ofstream& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(char((value >> (8 * i)) & 0xFF));
}

std::size_t frameAt(DWORD ms, DWORD startMs) { return std::size_t(DWORD(ms - startMs)) * SoundLog::outputRate / 1000; }

// Resamples one sound (nearest frame) into the mix from its start until it ends or is cut.
void mixInto(std::vector<std::int16_t>& mix, const PlayedSound& sound, DWORD startMs)
{
    auto wave = parseWaveImage(sound.image);
    std::size_t first = frameAt(sound.startMs, startMs);
    std::size_t last = std::min(mix.size(), sound.stopMs ? frameAt(*sound.stopMs, startMs) : mix.size());
    for (std::size_t out = first; out < last; ++out) {
        std::size_t source = (out - first) * std::size_t(wave->sampleRate) / SoundLog::outputRate;
        if (source >= wave->frameCount())
            break;
        mix[out] = std::int16_t(wave->monoSample(source));
    }
}

} // namespace

bool SoundLog::play(DWORD nowMs, long tick, std::span<const std::uint8_t> image)
{
    if (!parseWaveImage(image))
        return false;
    stop(nowMs);
    played_.push_back(PlayedSound{nowMs, tick, std::vector(image.begin(), image.end()), std::nullopt});
    return true;
}

void SoundLog::stop(DWORD nowMs)
{
    if (!played_.empty() && !played_.back().stopMs)
        played_.back().stopMs = nowMs;
}

bool SoundLog::writeWav(const std::string& path, DWORD startMs, DWORD endMs) const
{
    std::vector<std::int16_t> mix(frameAt(endMs, startMs), 0);
    for (const PlayedSound& sound : played_)
        mixInto(mix, sound, startMs);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    auto dataBytes = std::uint32_t(mix.size() * 2);
    out.write("RIFF", 4);
    putLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLe(out, 16, 4);
    putLe(out, 1, 2); // PCM
    putLe(out, 1, 2); // mono
    putLe(out, outputRate, 4);
    putLe(out, outputRate * 2, 4);
    putLe(out, 2, 2);
    putLe(out, 16, 2);
    out.write("data", 4);
    putLe(out, dataBytes, 4);
    for (std::int16_t sample : mix)
        putLe(out, std::uint16_t(sample), 2);
    return bool(out.flush());
}

} // namespace platform::host
