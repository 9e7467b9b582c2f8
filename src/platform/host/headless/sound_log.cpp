// The headless wave device.
#include "host/headless/sound_log.h"

namespace platform::host {

// Models a device that plays one sound at a time: play ends the current sound through stop, then
// hands the image to the recorder and the list, where each is in use. An unplayable image is
// refused before that stop, so the current sound goes on.
bool SoundLog::record(const std::string& path, DWORD startMs, std::uint64_t dataLimit)
{
    recorder_ = WavRecorder::create(path, startMs, dataLimit, &recordError_);
    return recorder_ != nullptr;
}

bool SoundLog::play(DWORD nowMs, std::int64_t tick, std::span<const std::uint8_t> image)
{
    if (!parseWaveImage(image))
        return false;
    stop(nowMs);
    if (recorder_)
        recorder_->play(nowMs, image);
    if (keepPlayed_)
        played_.push_back(PlayedSound{nowMs, tick, std::vector(image.begin(), image.end()), std::nullopt});
    return true;
}

void SoundLog::stop(DWORD nowMs)
{
    if (recorder_)
        recorder_->stop(nowMs);
    // A sound already stopped keeps its first stop time.
    if (!played_.empty() && !played_.back().stopMs)
        played_.back().stopMs = nowMs;
}

std::optional<std::string> SoundLog::finish(DWORD endMs)
{
    stop(endMs);
    if (!recorder_)
        return std::nullopt;
    auto problem = recorder_->finish(endMs);
    recorder_.reset();
    return problem;
}

} // namespace platform::host
