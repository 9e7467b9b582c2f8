// Wave output: the devices the host offers, their capabilities, and the playing of a whole
// RIFF/WAVE image from memory.
#pragma once

#include "platform/types.h"

#include <cstdint>

constexpr UINT MMSYSERR_NOERROR = 0;
constexpr UINT MMSYSERR_BADDEVICEID = 2;
constexpr UINT MMSYSERR_INVALPARAM = 11;

constexpr DWORD WAVECAPS_PITCH = 0x0001;
constexpr DWORD WAVECAPS_PLAYBACKRATE = 0x0002;
constexpr DWORD WAVECAPS_VOLUME = 0x0004;
constexpr DWORD WAVECAPS_LRVOLUME = 0x0008;
constexpr DWORD WAVECAPS_SYNC = 0x0010;

constexpr DWORD WAVE_FORMAT_1M08 = 0x0001;
constexpr DWORD WAVE_FORMAT_2M08 = 0x0010;
constexpr DWORD WAVE_FORMAT_4M08 = 0x0100;

constexpr UINT SND_SYNC = 0x0000;
constexpr UINT SND_ASYNC = 0x0001;
constexpr UINT SND_NODEFAULT = 0x0002;
constexpr UINT SND_MEMORY = 0x0004;
constexpr UINT SND_LOOP = 0x0008;
constexpr UINT SND_NOSTOP = 0x0010;

#pragma pack(push, 2)
struct WAVEOUTCAPS {
    WORD wMid;
    WORD wPid;
    UINT vDriverVersion;
    char szPname[32];
    DWORD dwFormats;
    WORD wChannels;
    DWORD dwSupport;
};
#pragma pack(pop)
static_assert(sizeof(WAVEOUTCAPS) == 48);

UINT waveOutGetNumDevs();
// MMSYSERR_BADDEVICEID for a device that does not exist; SIZE may be smaller than the record.
UINT waveOutGetDevCaps(UINT device, WAVEOUTCAPS* caps, UINT size);

// With SND_MEMORY, SOUND points at a whole RIFF/WAVE image. The host plays every sound in the
// background, so the call returns at once (with or without SND_ASYNC), cutting off whatever
// was playing. A null SOUND stops any sound. Only images in memory are played; FALSE when the
// image cannot be played, and then nothing is heard.
BOOL sndPlaySound(LPCSTR sound, UINT flags);
