// Fuzzes the readers of RIFF/WAVE images: the resource compiler's check, the host's parser
// with every sample it gives, and the recorder that resamples what is played.
#include "host/headless/wav_recorder.h"
#include "host/headless/wave_image.h"
#include "resource_forms.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        rc::waveResource(std::string(reinterpret_cast<const char*>(data), size), {"fuzz.wav", 1});
    } catch (const rc::CompileError&) {
    }
    std::span<const std::uint8_t> image(data, size);
    auto wave = platform::host::parseWaveImage(image);
    if (!wave)
        return 0;
    long sum = 0;
    for (std::size_t frame = 0; frame < wave->frameCount(); ++frame)
        sum += wave->monoSample(frame);
    // Into nothing: the resampling of a short stretch of what was played.
    static auto recorder = platform::host::WavRecorder::create("/dev/null", 0);
    recorder->play(0, image);
    recorder->stop(DWORD(std::min(wave->durationMs(), 200L)));
    return int(sum & 0);
}
