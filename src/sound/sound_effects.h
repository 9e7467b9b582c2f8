// The show's two wave sounds: slot 0 with every still view, slot 1 the teletype click.
#pragma once

#include "platform/types.h"

#include <cstdint>

struct SoundSlot {
    HRSRC resource;
    HGLOBAL soundHandle;
    const char* soundData;
};

struct SoundEffects {
    std::int16_t waveCaps; // bit 0: a synchronous device works; bit 1: an asynchronous one
    SoundSlot slots[2];
};
extern SoundEffects soundEffects;

// What a step asks of the tick: a slot to play once the step is done (-1 none) and the number
// of following ticks to skip.
struct SoundRequest {
    std::int16_t slot;
    std::int16_t pauseTicks;
};
extern SoundRequest soundRequest;

// Puts the sounds and the request back to their state at program start.
void resetSoundEffects();

std::int16_t probeWaveDevices();
// The sound mode to run with: MODE, or 0 when no sound can be had.
std::int16_t loadSounds(std::int16_t mode);
void playSound(std::int16_t slot);
void freeSounds();
