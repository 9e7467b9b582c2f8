// Opening the output, converting each wave image to its format (once for the sounds played
// again) and queueing it; holding the device between sounds.
#include "host/sdl/sdl_audio.h"

#include "host/sdl/quiet_alsa.h"

#include <SDL.h>

#include <algorithm>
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

} // namespace

SdlAudio::SdlAudio()
{
    QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        noteSilence(false, SDL_GetError());
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 22050;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    // A period of 93 ms: a sound asked for while another still plays starts within a tick,
    // and the thread wakes no more often than the show's own timer while it plays.
    wanted.samples = 2048;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device_ == 0) {
        std::string reason = SDL_GetError();
        noteSilence(SDL_GetNumAudioDevices(0) != 0, reason);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    hold();
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio()
{
    if (device_ != 0)
        SDL_ClearQueuedAudio(device_);
}

bool SdlAudio::play(const std::uint8_t* image, std::size_t size)
{
    if (device_ == 0 || !image || size > std::size_t(INT32_MAX))
        return false;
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
    if (device_ != 0 && !held_ && SDL_GetQueuedAudioSize(device_) == 0)
        hold();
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
}

} // namespace platform::host
