// Opening the output, converting each wave image to its format (once for the sounds played
// again) and queueing it; holding the device between sounds and closing it after a silence.
#include "host/sdl/sdl_audio.h"

#include "host/sdl/quiet_alsa.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string>
#include <vector>

namespace platform::host {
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
// stream (its costliest work for it), else 22050 Hz; one channel. A period a little under a
// tick: a sound asked for while another still plays starts within the tick, and the thread
// wakes no more often than the show's own timer while it plays.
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
    wanted.samples = std::bit_floor(Uint16(std::min(wanted.freq / 10, 0x8000)));
    return wanted;
}

} // namespace

SdlAudio::SdlAudio()
{
    QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        noteSilence(false, SDL_GetError());
        return;
    }
    if (!open()) {
        std::string reason = SDL_GetError();
        noteSilence(SDL_GetNumAudioDevices(0) != 0, reason);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    available_ = true;
}

SdlAudio::~SdlAudio()
{
    if (device_ != 0)
        SDL_ClearQueuedAudio(device_);
    if (closer_.joinable())
        closer_.detach();
}

// Opens the output held, the sound thread waiting for the first sound.
bool SdlAudio::open()
{
    SDL_AudioSpec wanted = wantedSpec();
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device_ == 0)
        return false;
    if (obtained.freq != spec_.freq || obtained.format != spec_.format || obtained.channels != spec_.channels)
        converted_.clear(); // converted for another format
    spec_ = obtained;
    hold();
    heldSince_ = std::chrono::steady_clock::now();
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

// SDL's close waits for the sound thread to feed its last period and for the device to drain,
// two periods and more; the host's thread goes on meanwhile, and may open the output anew for
// a sound (another device of SDL's, with a thread and stream of its own).
void SdlAudio::closeAside()
{
    if (closer_.joinable())
        closer_.join(); // the one before ended a silence ago
    release();          // the sound thread takes the lock once more on its way out
    closer_ = std::thread([device = device_] { SDL_CloseAudioDevice(device); });
    device_ = 0;
    heldSince_.reset();
}

bool SdlAudio::play(const std::uint8_t* image, std::size_t size)
{
    if (!available_ || !image || size > std::size_t(INT32_MAX))
        return false;
    if (device_ == 0 && !open()) {
        // A driver of one output opens no second one while the last still closes.
        if (!closer_.joinable())
            return false;
        closer_.join();
        if (!open())
            return false;
    }
    const std::vector<Uint8>* samples = samplesFor(image, size);
    if (!samples)
        return false;
    SDL_ClearQueuedAudio(device_);
    bool played = SDL_QueueAudio(device_, samples->data(), Uint32(samples->size())) == 0;
    release();
    return played;
}

const std::vector<Uint8>* SdlAudio::samplesFor(const std::uint8_t* image, std::size_t size)
{
    // Compared byte for byte: the same address may hold another sound by now.
    for (const Converted& sound : converted_)
        if (sound.image.size() == size && std::equal(sound.image.begin(), sound.image.end(), image))
            return &sound.samples;
    std::optional<std::vector<Uint8>> samples = convert(image, size);
    if (!samples)
        return nullptr;
    constexpr std::size_t kept = 4;
    if (converted_.size() == kept)
        converted_.erase(converted_.begin());
    converted_.push_back(Converted{std::vector<std::uint8_t>(image, image + size), std::move(*samples)});
    return &converted_.back().samples;
}

std::optional<std::vector<Uint8>> SdlAudio::convert(const std::uint8_t* image, std::size_t size) const
{
    SDL_AudioSpec format{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(image, int(size)), 1, &format, &samples, &length))
        return std::nullopt;
    SDL_AudioCVT convert;
    int built = SDL_BuildAudioCVT(&convert, format.format, format.channels, format.freq, spec_.format, spec_.channels,
                                  spec_.freq);
    std::optional<std::vector<Uint8>> converted;
    if (built >= 0) {
        std::vector<Uint8> buffer(std::size_t(length) * std::size_t(convert.len_mult));
        SDL_memcpy(buffer.data(), samples, length);
        convert.buf = buffer.data();
        convert.len = int(length);
        if (built == 0 || SDL_ConvertAudio(&convert) == 0) {
            buffer.resize(built == 0 ? length : Uint32(convert.len_cvt));
            converted = std::move(buffer);
        }
    }
    SDL_FreeWAV(samples);
    return converted;
}

void SdlAudio::stop()
{
    if (device_ != 0)
        SDL_ClearQueuedAudio(device_);
}

void SdlAudio::settle()
{
    if (device_ == 0)
        return;
    auto now = std::chrono::steady_clock::now();
    if (!held_ && SDL_GetQueuedAudioSize(device_) == 0) {
        hold();
        heldSince_ = now;
    } else if (held_ && heldSince_ && now - *heldSince_ >= closeAfterSilence) {
        closeAside();
    }
}

// The sound thread takes the same lock before each period it feeds: while this thread holds
// it, that thread sleeps on it, and the device plays out what it was given, then nothing.
void SdlAudio::hold()
{
    SDL_LockAudioDevice(device_);
    held_ = true;
}

void SdlAudio::release()
{
    if (held_)
        SDL_UnlockAudioDevice(device_);
    held_ = false;
    heldSince_.reset();
}

} // namespace platform::host
