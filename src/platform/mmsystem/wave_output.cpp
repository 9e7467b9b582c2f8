// Wave output on the host's audio devices.
#include "core/little_endian.h"
#include "host/host.h"
#include "kernel/memory_block.h"
#include "platform/mmsystem.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t largestImage = 16u << 20;
constexpr std::size_t riffHeaderBytes = 12;

// The size of a RIFF/WAVE image from its header, or 0 when it is not one.
std::uint32_t riffImageSize(const std::uint8_t* image)
{
    if (std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0)
        return 0;
    std::uint32_t size = platform::readLittle32(image + 4);
    if (size < 4 || size > largestImage)
        return 0;
    return size + 8;
}

// An image in the layer's own memory must fit in its block, whatever its header claims;
// other memory is the caller's to vouch for.
std::uint32_t checkedImageSize(const std::uint8_t* image)
{
    std::optional<std::size_t> available = platform::blockBytesFrom(image);
    if (available && *available < riffHeaderBytes)
        return 0;
    std::uint32_t size = riffImageSize(image);
    return available && size > *available ? 0 : size;
}

bool audioAvailable() { return platform::host::hasBackend(); }

} // namespace

UINT waveOutGetNumDevs()
{
    if (!audioAvailable())
        return 0;
    return static_cast<UINT>(std::max(0, platform::host::backend().waveDeviceCount()));
}

UINT waveOutGetDevCaps(UINT device, WAVEOUTCAPS* caps, UINT size)
{
    if (!caps)
        return MMSYSERR_INVALPARAM;
    if (device >= waveOutGetNumDevs())
        return MMSYSERR_BADDEVICEID;
    WAVEOUTCAPS filled{};
    filled.vDriverVersion = 0x0100;
    std::strncpy(filled.szPname, "Host wave output", sizeof filled.szPname - 1);
    filled.dwFormats = WAVE_FORMAT_1M08 | WAVE_FORMAT_2M08 | WAVE_FORMAT_4M08;
    filled.wChannels = 1;
    filled.dwSupport = WAVECAPS_VOLUME;
    std::memcpy(caps, &filled, std::min<std::size_t>(size, sizeof filled));
    return MMSYSERR_NOERROR;
}

BOOL sndPlaySound(LPCSTR sound, UINT flags)
{
    if (!audioAvailable())
        return FALSE;
    platform::host::Backend& backend = platform::host::backend();
    if (!sound) {
        backend.stopWave();
        return TRUE;
    }
    // Only images in memory are played: there is no library of named system sounds here.
    if (!(flags & SND_MEMORY) || backend.waveDeviceCount() <= 0)
        return FALSE;
    const auto* image = reinterpret_cast<const std::uint8_t*>(sound);
    std::uint32_t size = checkedImageSize(image);
    if (size == 0)
        return FALSE;
    return backend.playWave(image, size) ? TRUE : FALSE;
}
