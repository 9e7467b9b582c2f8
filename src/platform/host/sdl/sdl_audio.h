// The SDL2 wave device: the default output, fed through SDL's queue so that a sound plays
// while ticks go on; a new sound cuts off the one before. Between sounds the device is held
// (its lock taken), so that SDL's sound thread sleeps instead of feeding silence many times a
// second; after a longer silence it is closed, since a sound server mixes for an open stream
// whether anything plays or not, and opened again for the next sound.
#pragma once

#include <SDL_audio.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

namespace platform::host {

class SdlAudio {
public:
    // How long the output stays open once a sound has been fed to its end: longer than the
    // show's gaps between typing clicks, short next to its silences between parts.
    static constexpr std::chrono::milliseconds closeAfterSilence{1500};

    SdlAudio(); // no device when SDL has no audio here
    // Leaves an open device, or one still closing, to the end of the process: closing waits out
    // periods of the sound thread, and the program is ending.
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int deviceCount() const { return available_ ? 1 : 0; }
    // False when there is no device, the image is not a wave SDL can read, or the closed
    // output did not open again.
    bool play(const std::uint8_t* image, std::size_t size);
    void stop();
    // Holds the device once all that was queued has gone to it, and closes it once held for
    // closeAfterSilence; the host calls this before it sleeps, so a sound's tail still plays
    // and the thread then rests.
    void settle();
    // Whether the device rests: nothing queued, the sound thread asleep or the output closed.
    bool held() const { return held_ || device_ == 0; }
    // Whether the output is open (a stream to the sound server, a sound thread).
    bool isOpen() const { return device_ != 0; }
    // What is queued for the sound thread still.
    std::size_t queuedBytes() const { return device_ != 0 ? SDL_GetQueuedAudioSize(device_) : 0; }

private:
    struct Converted {
        std::vector<std::uint8_t> image;
        std::vector<Uint8> samples; // in the device's format
    };

    bool open();
    void closeAside();
    const std::vector<Uint8>* samplesFor(const std::uint8_t* image, std::size_t size);
    std::optional<std::vector<Uint8>> convert(const std::uint8_t* image, std::size_t size) const;
    void hold();
    void release();

    SDL_AudioDeviceID device_ = 0; // 0 while closed
    bool available_ = false;       // the output opened once
    SDL_AudioSpec spec_{};
    bool held_ = false;
    std::optional<std::chrono::steady_clock::time_point> heldSince_{};
    std::thread closer_{}; // the last closing, which may still run
    // The sounds played last: the show plays the same few over and over, every other tick at
    // times, and reading and converting one each time cost more than the rest of the tick.
    std::vector<Converted> converted_{};
};

} // namespace platform::host
