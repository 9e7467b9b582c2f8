// The wave-device probe, the two wave resources held locked for the whole run, and their playing.
#include "sound/sound_effects.h"

#include "platform/kernel.h"
#include "platform/mmsystem.h"
#include "platform/user.h"
#include "program/program.h"
#include "settings/settings.h"

SoundEffects soundEffects;
SoundRequest soundRequest = {-1, 0};

void resetSoundEffects()
{
    soundEffects = SoundEffects{};
    soundRequest = SoundRequest{-1, 0};
}

// Combines what the devices report: one synchronous and one asynchronous give 3. Devices whose
// query fails are skipped, and 0 means none answered.
std::int16_t probeWaveDevices()
{
    UINT devices = waveOutGetNumDevs();
    std::int16_t caps = 0;
    for (UINT device = 0; device < devices; ++device) {
        WAVEOUTCAPS deviceCaps;
        if (waveOutGetDevCaps(device, &deviceCaps, sizeof deviceCaps) != MMSYSERR_NOERROR)
            continue;
        if (deviceCaps.dwSupport & WAVECAPS_SYNC)
            caps |= 1;
        else
            caps |= 2;
    }
    return caps;
}

std::int16_t loadSounds(std::int16_t mode)
{
    if (mode == noSound)
        return noSound;
    soundEffects.waveCaps = probeWaveDevices();
    if (soundEffects.waveCaps == 0)
        return noSound;
    bool loaded = false;
    for (std::int16_t slot = 0; slot < 2; ++slot) {
        SoundSlot& sound = soundEffects.slots[slot];
        // Cleared first, so a slot abandoned by a continue below stays silent in playSound.
        sound.soundData = nullptr;
        char name[16];
        wsprintf(name, "Sound%02d", slot);
        sound.resource = FindResource(appInstance, name, "WAVE");
        if (!sound.resource)
            continue;
        sound.soundHandle = LoadResource(appInstance, sound.resource);
        if (!sound.soundHandle)
            continue;
        sound.soundData = static_cast<const char*>(LockResource(sound.soundHandle));
        // One usable slot is enough to keep the requested mode.
        loaded = loaded || sound.soundData != nullptr;
    }
    return loaded ? mode : std::int16_t(noSound);
}

void playSound(std::int16_t slot)
{
    if (settings.soundMode == noSound || !soundEffects.slots[slot].soundData)
        return;
    // ShowCursor keeps a counter and hides the cursor below zero; three calls down and three up
    // leave it as it was.
    for (int i = 0; i < 3; ++i)
        ShowCursor(FALSE);
    // Playing goes on from this memory after the call returns, so the resource must stay locked.
    sndPlaySound(soundEffects.slots[slot].soundData, SND_ASYNC | SND_NODEFAULT | SND_MEMORY);
    for (int i = 0; i < 3; ++i)
        ShowCursor(TRUE);
}

void freeSounds()
{
    if (soundEffects.waveCaps == 0)
        return;
    // Stops a sound that may still be reading the memory about to be unlocked.
    sndPlaySound(nullptr, 0);
    for (SoundSlot& sound : soundEffects.slots) {
        if (sound.soundData)
            GlobalUnlock(sound.soundHandle);
        if (sound.soundHandle)
            FreeResource(sound.soundHandle);
        // Emptied slots give a second call nothing to unlock or free.
        sound = SoundSlot{};
    }
}
