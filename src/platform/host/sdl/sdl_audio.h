// The SDL2 wave device: the default output, fed by a callback of ours so that a sound plays
// while ticks go on. The callback hands a sound over period by period and then rests: SDL's
// sound thread sleeps instead of feeding silence, and the sound server, given nothing, asks for
// nothing. A sound is not queued behind the silence that fills out the last period before it
// or behind a sound still playing: it goes to a fresh output, and the old one closes aside. One
// output closes aside at a time; meanwhile a sound cuts off the one before in place, so that a
// server slow to take a stream's first periods does not get a new stream for every sound.
// After a longer silence the output is closed, since a sound server mixes for an open stream
// whether anything plays or not, and opened again for the next sound.
#pragma once

#include <SDL_audio.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::host {

struct SdlOutput;
struct SdlFeeding;

class SdlAudio {
public:
    using Clock = std::chrono::steady_clock;
    // How long the output stays open once the sound thread rests: longer than the show's gaps
    // between typing clicks, short next to its silences between parts.
    static constexpr std::chrono::milliseconds closeAfterSilence{1500};

    // What the callbacks have handed to the outputs since the start.
    struct Fed {
        std::uint64_t begun = 0; // sounds whose first samples were handed over
        std::uint64_t whole = 0; // sounds handed over to their last sample
        std::uint64_t outputsOpened = 0;
        Clock::time_point lastBegun{}; // when the last sound's first samples were handed over
        // How much of what was handed over before it the last sound was put behind: what was
        // still to play of the output's last periods, as their clock reckons it.
        std::chrono::microseconds lastBehind{};
    };

    SdlAudio(); // no device when SDL has no audio here
    // Leaves an open output, or one still closing, to the end of the process: closing waits out
    // periods of the sound thread, and the program is ending.
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int deviceCount() const { return available_ ? 1 : 0; }
    // Cuts off the sound before, once what of it was handed over has played. False when there is
    // no device, the image is not a wave SDL can read, or no output would open.
    bool play(const std::uint8_t* image, std::size_t size);
    void stop();
    // Closes the output once its sound thread has rested for closeAfterSilence; the host calls
    // this before it sleeps.
    void settle();
    // Whether all there was to play has been handed over (or the output is closed): the sound
    // thread rests at its next period.
    bool held() const;
    // Whether the sound thread waits for a sound (or the output is closed): what it was given has
    // gone to the output.
    bool rests() const;
    // Whether an output set aside still closes.
    bool closingAside() const;
    // Whether the output is open (a stream to the sound server, a sound thread).
    bool isOpen() const { return output_ != nullptr; }
    Fed fed() const;
    // The samples of one period, in which the callback hands a sound over.
    int periodSamples() const { return spec_.samples; }

private:
    using Samples = std::shared_ptr<const std::vector<Uint8>>;
    struct Converted {
        std::vector<std::uint8_t> image;
        Samples samples; // in the outputs' format
    };

    std::unique_ptr<SdlOutput> open();
    bool openFresh();
    void closeAside();
    void waitForClosings();
    bool wouldWaitBehind() const;
    Samples samplesFor(const std::uint8_t* image, std::size_t size);
    Samples convert(const std::uint8_t* image, std::size_t size) const;

    std::unique_ptr<SdlOutput> output_{}; // null while closed
    bool available_ = false;              // the output opened once
    SDL_AudioSpec spec_{};
    // What the callbacks share with this thread, and with the outputs closing aside.
    std::shared_ptr<SdlFeeding> feeding_;
    // The sounds played last: the show plays the same few over and over, every other tick at
    // times, and reading and converting one each time cost more than the rest of the tick.
    std::vector<Converted> converted_{};
};

} // namespace platform::host
