// The SDL2 wave device: the default output, fed through SDL's queue so that a sound plays
// while ticks go on; a new sound cuts off the one before. Between sounds the device is held
// (its lock taken), so that SDL's sound thread sleeps instead of feeding silence many times a
// second.
#pragma once

#include <SDL_audio.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::host {

class SdlAudio {
public:
    SdlAudio(); // no device when SDL has no audio here
    // Leaves an open device to the end of the process: closing it would wait out a period of
    // the sound thread, and the program is ending.
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int deviceCount() const { return device_ != 0 ? 1 : 0; }
    // False when there is no device or the image is not a wave SDL can read.
    bool play(const std::uint8_t* image, std::size_t size);
    void stop();
    // Holds the device once all that was queued has gone to it; the host calls this before
    // it sleeps, so a sound's tail still plays and the thread then rests.
    void settle();
    // Whether the device rests: nothing queued, the sound thread asleep.
    bool held() const { return held_; }

private:
    struct Converted {
        std::vector<std::uint8_t> image;
        std::vector<Uint8> samples; // in the device's format
    };

    const std::vector<Uint8>* samplesFor(const std::uint8_t* image, std::size_t size);
    std::optional<std::vector<Uint8>> convert(const std::uint8_t* image, std::size_t size) const;
    void hold();
    void release();

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    bool held_ = false;
    // The sounds played last: the show plays the same few over and over, every other tick at
    // times, and reading and converting one each time cost more than the rest of the tick.
    std::vector<Converted> converted_{};
};

} // namespace platform::host
