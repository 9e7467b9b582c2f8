// Opening outputs, converting each wave image to their format (once for the sounds played
// again), the callback that hands a sound over and rests, and closing an output aside.
#include "host/sdl/sdl_audio.h"

#include "host/sdl/quiet_alsa.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::host {

using Clock = SdlAudio::Clock;

struct SdlFeeding {
    std::mutex lock; // over this and every output's feeding state
    SdlAudio::Fed fed{};
    int closing = 0; // outputs closing aside
    std::condition_variable closed;
};

// One SDL device and what its callback hands over; its sound thread reads it under the
// feeding's lock. Whether it rests, and since when, the host's thread also reads without the
// lock before each sleep: only that thread ends a rest, by a sound or a closing.
struct SdlOutput {
    SDL_AudioDeviceID device = 0;
    std::shared_ptr<SdlFeeding> feeding;
    std::condition_variable wake;
    std::shared_ptr<const std::vector<Uint8>> sound{}; // what is left to hand over from at
    std::size_t at = 0;
    bool closing = false;
    std::atomic<bool> resting = false; // the callback waits for a sound
    std::atomic<Clock::time_point> restingSince{};
    Uint8 silence = 0;
    Clock::duration period{};
    // When all that was handed over will have played, on the periods' own clock.
    Clock::time_point playedOut{};
};

namespace {

// One line of our own in place of what the sound libraries would say: a machine without a
// sound card is common (a server, a virtual machine), a device that would not open is not.
void noteSilence(bool anyDevice, const std::string& reason)
{
    if (anyDevice)
        std::fprintf(stderr, "ossivant: the sound device did not open (%s); running silent\n", reason.c_str());
    else
        std::fputs("ossivant: no sound device; running silent\n", stderr);
}

// The output's own rate where SDL can tell it, so that a sound server need not resample the
// stream (its costliest work for it), else 22050 Hz; one channel. A period of about a fifth of
// a second: a sound server wakes for a stream at a fraction of its period, and at a tenth of a
// second it cost more than the show. A sound never waits behind a period's silence, so the
// period sets no sound's start.
SDL_AudioSpec wantedSpec()
{
    SDL_AudioSpec wanted{};
    SDL_AudioSpec preferred{};
    char* name = nullptr;
    bool known = SDL_GetDefaultAudioInfo(&name, &preferred, 0) == 0 && preferred.freq >= 8000;
    SDL_free(name);
    wanted.freq = known ? preferred.freq : 22050;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = std::bit_floor(Uint16(std::min(wanted.freq / 5, 0x8000)));
    return wanted;
}

bool sameFormat(const SDL_AudioSpec& one, const SDL_AudioSpec& other)
{
    return one.freq == other.freq && one.format == other.format && one.channels == other.channels;
}

// What a fresh output costs a sound: opening it and handing its first period over. A sound that
// would wait less behind the output's last periods stays on it.
constexpr auto freshOutputCost = std::chrono::milliseconds(10);

// SDL's sound thread: a period of the sound there is to hand over, else it waits for one. Left
// to fill periods with silence, it would feed them as fast as the server asks, and a sound
// would start behind them.
void feed(void* userdata, Uint8* stream, int length)
{
    SdlOutput& output = *static_cast<SdlOutput*>(userdata);
    SdlFeeding& feeding = *output.feeding;
    std::unique_lock lock(feeding.lock);
    if (!output.sound && !output.closing) {
        output.restingSince = Clock::now();
        output.resting = true;
        output.wake.wait(lock, [&] { return output.sound || output.closing; });
        output.resting = false;
    }
    Clock::time_point now = Clock::now();
    Clock::time_point begins = std::max(now, output.playedOut);
    output.playedOut = begins + output.period;
    std::size_t wanted = std::size_t(std::max(length, 0));
    std::size_t copied = 0;
    if (output.sound) {
        if (output.at == 0) {
            ++feeding.fed.begun;
            feeding.fed.lastBegun = now;
            feeding.fed.lastBehind = std::chrono::duration_cast<std::chrono::microseconds>(begins - now);
        }
        copied = std::min(wanted, output.sound->size() - output.at);
        std::memcpy(stream, output.sound->data() + output.at, copied);
        output.at += copied;
        if (output.at == output.sound->size()) {
            output.sound.reset();
            ++feeding.fed.whole;
        }
    }
    std::memset(stream + copied, output.silence, wanted - copied);
}

} // namespace

SdlAudio::SdlAudio() : feeding_(std::make_shared<SdlFeeding>())
{
    QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        noteSilence(false, SDL_GetError());
        return;
    }
    output_ = open();
    if (!output_) {
        std::string reason = SDL_GetError();
        noteSilence(SDL_GetNumAudioDevices(0) != 0, reason);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    available_ = true;
}

SdlAudio::~SdlAudio()
{
    if (!output_)
        return;
    {
        std::lock_guard lock(feeding_->lock);
        output_->sound.reset();
        output_->closing = true; // the callback waits no more: whatever closes the device later can
    }
    output_->wake.notify_one();
    static_cast<void>(output_.release());
}

// An output whose sound thread rests until there is a sound, or null.
std::unique_ptr<SdlOutput> SdlAudio::open()
{
    auto output = std::make_unique<SdlOutput>();
    output->feeding = feeding_;
    SDL_AudioSpec wanted = wantedSpec();
    wanted.callback = feed;
    wanted.userdata = output.get();
    SDL_AudioSpec obtained{};
    output->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (output->device == 0)
        return nullptr;
    if (!sameFormat(obtained, spec_))
        converted_.clear(); // converted for another format
    spec_ = obtained;
    output->silence = obtained.silence;
    output->period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
        double(std::max<Uint16>(obtained.samples, 1)) / double(std::max(obtained.freq, 1))));
    {
        std::lock_guard lock(feeding_->lock);
        ++feeding_->fed.outputsOpened;
    }
    SDL_PauseAudioDevice(output->device, 0);
    return output;
}

// A fresh output in place of the one there is, which closes aside. A driver of one output opens
// no second one while the last is open or closing: it keeps the one there is, or waits out the
// closings when there is none.
bool SdlAudio::openFresh()
{
    std::unique_ptr<SdlOutput> fresh = open();
    if (!fresh && output_)
        return true;
    if (!fresh) {
        waitForClosings();
        fresh = open();
        if (!fresh)
            return false;
    }
    if (output_)
        closeAside();
    output_ = std::move(fresh);
    return true;
}

// SDL's close lets the sound thread feed two more periods and play them out before it ends the
// stream: a closing of its own thread, while this one goes on and may open another output.
void SdlAudio::closeAside()
{
    {
        std::lock_guard lock(feeding_->lock);
        output_->sound.reset();
        output_->closing = true;
        ++feeding_->closing;
    }
    output_->wake.notify_one();
    std::thread([output = std::move(output_)]() mutable {
        std::shared_ptr<SdlFeeding> feeding = output->feeding;
        SDL_CloseAudioDevice(output->device);
        output.reset();
        {
            std::lock_guard lock(feeding->lock);
            --feeding->closing;
        }
        feeding->closed.notify_all();
    }).detach();
}

void SdlAudio::waitForClosings()
{
    std::unique_lock lock(feeding_->lock);
    feeding_->closed.wait(lock, [&] { return feeding_->closing == 0; });
}

// Whether a sound would start behind another still being handed over, or behind the last
// periods handed over for longer than a fresh output takes; the feeding's lock held.
bool SdlAudio::wouldWaitBehind() const { return output_->sound || output_->playedOut > Clock::now() + freshOutputCost; }

bool SdlAudio::closingAside() const
{
    std::lock_guard lock(feeding_->lock);
    return feeding_->closing > 0;
}

bool SdlAudio::play(const std::uint8_t* image, std::size_t size)
{
    if (!available_ || !image || size > std::size_t(INT32_MAX))
        return false;
    Samples samples = samplesFor(image, size);
    if (!samples)
        return false;
    std::unique_lock lock(feeding_->lock);
    if (!output_ || (wouldWaitBehind() && feeding_->closing == 0)) {
        lock.unlock();
        SDL_AudioSpec before = spec_;
        if (!openFresh())
            return false;
        if (!sameFormat(before, spec_) && !(samples = samplesFor(image, size)))
            return false;
        lock.lock();
    }
    output_->sound = std::move(samples);
    output_->at = 0;
    // The rest ends here, not once the sound thread has woken: a settle before that would
    // close the output, the sound with it.
    bool rested = output_->resting.exchange(false);
    lock.unlock();
    if (rested)
        output_->wake.notify_one();
    return true;
}

SdlAudio::Samples SdlAudio::samplesFor(const std::uint8_t* image, std::size_t size)
{
    // Compared byte for byte: the same address may hold another sound by now.
    for (const Converted& sound : converted_)
        if (sound.image.size() == size && std::equal(sound.image.begin(), sound.image.end(), image))
            return sound.samples;
    Samples samples = convert(image, size);
    if (!samples)
        return nullptr;
    constexpr std::size_t kept = 4;
    if (converted_.size() == kept)
        converted_.erase(converted_.begin());
    converted_.push_back(Converted{std::vector<std::uint8_t>(image, image + size), samples});
    return samples;
}

SdlAudio::Samples SdlAudio::convert(const std::uint8_t* image, std::size_t size) const
{
    SDL_AudioSpec format{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(image, int(size)), 1, &format, &samples, &length))
        return nullptr;
    SDL_AudioCVT convert;
    int built = SDL_BuildAudioCVT(&convert, format.format, format.channels, format.freq, spec_.format, spec_.channels,
                                  spec_.freq);
    Samples converted;
    if (built >= 0) {
        std::vector<Uint8> buffer(std::size_t(length) * std::size_t(convert.len_mult));
        SDL_memcpy(buffer.data(), samples, length);
        convert.buf = buffer.data();
        convert.len = int(length);
        if (built == 0 || SDL_ConvertAudio(&convert) == 0) {
            buffer.resize(built == 0 ? length : Uint32(convert.len_cvt));
            converted = std::make_shared<const std::vector<Uint8>>(std::move(buffer));
        }
    }
    SDL_FreeWAV(samples);
    return converted;
}

void SdlAudio::stop()
{
    if (!output_)
        return;
    std::lock_guard lock(feeding_->lock);
    output_->sound.reset();
}

void SdlAudio::settle()
{
    if (output_ && output_->resting && Clock::now() - output_->restingSince.load() >= closeAfterSilence)
        closeAside();
}

bool SdlAudio::held() const
{
    if (!output_)
        return true;
    std::lock_guard lock(feeding_->lock);
    return !output_->sound;
}

bool SdlAudio::rests() const
{
    if (!output_)
        return true;
    std::lock_guard lock(feeding_->lock);
    return output_->resting;
}

SdlAudio::Fed SdlAudio::fed() const
{
    std::lock_guard lock(feeding_->lock);
    return feeding_->fed;
}

} // namespace platform::host
