// The SDL2 wave device: the default output, fed through SDL's queue so that a sound plays
// while ticks go on; a new sound cuts off the one before.
#pragma once

#include <SDL_audio.h>

#include <cstddef>
#include <cstdint>

namespace platform::host {

class SdlAudio {
public:
    SdlAudio(); // no device when SDL has no audio here
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int deviceCount() const { return device_ != 0 ? 1 : 0; }
    // False when there is no device or the image is not a wave SDL can read.
    bool play(const std::uint8_t* image, std::size_t size);
    void stop();

private:
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
};

} // namespace platform::host
