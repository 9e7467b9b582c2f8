// Streaming of the headless recording. Samples are written as time passes (at each new
// sound, stop and the end), in blocks, so a day of show costs no memory.
#include "host/headless/wav_recorder.h"
#include "host/headless/output_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace platform::host {
namespace {

// Writes a recording as a WAV file whose length follows the caller's clock. create puts down a
// header with zero data to reserve its 44 bytes, play and stop first fill the time up to now with
// the old sound and only then change it, and finish goes back to write the real sizes.
// framesWritten_ ties these together: it is the position in the output, the measure against the
// limit and the start of a new sound. No time passed in may lie before startMs, and finish has to
// be the last call, since it gives up the file.
void putLe(std::uint8_t* out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[i] = std::uint8_t(value >> (8 * i));
}

} // namespace

std::unique_ptr<WavRecorder> WavRecorder::create(const std::string& path, DWORD startMs, std::uint64_t dataLimit,
                                                 std::string* reason)
{
    std::string why;
    std::FILE* file = openOutput(path, why).release();
    std::unique_ptr<WavRecorder> recorder(file ? new WavRecorder(file, path, startMs, dataLimit) : nullptr);
    if (recorder && !recorder->writeHeader(0)) {
        // Taken before reset(), because the fclose in the destructor may change errno.
        why = std::strerror(errno);
        recorder.reset();
    }
    if (!recorder && reason)
        *reason = why;
    return recorder;
}

// An odd limit is rounded down to whole 16-bit samples, 101 to 100, so the room left in
// renderUntil divides evenly by two.
WavRecorder::WavRecorder(std::FILE* file, std::string path, DWORD startMs, std::uint64_t dataLimit)
    : file_(file), path_(std::move(path)), startMs_(startMs), dataLimit_(std::min(dataLimit, largestData) & ~1ull)
{
}

WavRecorder::~WavRecorder()
{
    if (file_)
        std::fclose(file_);
}

bool WavRecorder::writeHeader(std::uint32_t dataBytes)
{
    std::array<std::uint8_t, 44> header{};
    std::copy_n("RIFF", 4, header.begin());
    // The RIFF size leaves out the first 8 header bytes: one second is 44100 data bytes, so 44136
    // here. largestData keeps this sum within 32 bits.
    putLe(&header[4], 36 + dataBytes, 4);
    std::copy_n("WAVEfmt ", 8, header.begin() + 8);
    putLe(&header[16], 16, 4);
    putLe(&header[20], 1, 2); // PCM
    putLe(&header[22], 1, 2); // mono
    putLe(&header[24], outputRate, 4);
    putLe(&header[28], outputRate * 2, 4);
    putLe(&header[32], 2, 2);
    putLe(&header[34], 16, 2);
    std::copy_n("data", 4, header.begin() + 36);
    putLe(&header[40], dataBytes, 4);
    return std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(header.data(), 1, header.size(), file_) == header.size();
}

// The current sound resampled (nearest frame) from its start, then silence, up to ms.
void WavRecorder::renderUntil(DWORD ms)
{
    // Counted from the start of the file, not from the last call, so rounding does not add up: 100
    // ms is 2205 frames however many calls lead there. Subtracting as DWORD keeps the result right
    // when the clock wraps past zero.
    const std::uint64_t end = std::uint64_t(DWORD(ms - startMs_)) * outputRate / 1000;
    auto wave = playing_.empty() ? std::nullopt : parseWaveImage(playing_);
    std::array<std::uint8_t, 8192> block;
    while (framesWritten_ < end && !full_ && !failed_) {
        auto count = static_cast<std::size_t>(
            std::min<std::uint64_t>({end - framesWritten_, block.size() / 2, (dataLimit_ - framesWritten_ * 2) / 2}));
        // The loop condition leaves at least one frame to write, so zero means the limit is
        // reached. A recording that ends exactly on the limit is not marked full.
        if (count == 0) {
            full_ = true;
            break;
        }
        for (std::size_t i = 0; i < count; ++i) {
            int sample = 0;
            if (wave) {
                // Rounds down: for an 11025 Hz image, output frame 3 of the sound takes source
                // frame 1. Past the image's last frame the sample stays 0.
                std::uint64_t source =
                    (framesWritten_ + i - playingFrom_) * std::uint64_t(wave->sampleRate) / outputRate;
                if (source < wave->frameCount())
                    sample = wave->monoSample(std::size_t(source));
            }
            putLe(&block[2 * i], std::uint16_t(sample), 2);
        }
        failed_ = std::fwrite(block.data(), 2, count, file_) != count;
        writeError_ = failed_ ? errno : 0;
        framesWritten_ += count;
    }
}

void WavRecorder::play(DWORD nowMs, std::span<const std::uint8_t> image)
{
    renderUntil(nowMs);
    playing_.assign(image.begin(), image.end());
    playingFrom_ = framesWritten_;
}

void WavRecorder::stop(DWORD nowMs)
{
    renderUntil(nowMs);
    playing_.clear();
}

std::optional<std::string> WavRecorder::finish(DWORD endMs)
{
    stop(endMs);
    bool closed = !failed_ && writeHeader(std::uint32_t(framesWritten_ * 2));
    if (!closed && !writeError_)
        writeError_ = errno;
    // Buffered samples may reach the disk only now, so a failing fclose also spoils the file; an
    // earlier error stays the reported one.
    if (std::fclose(file_) != 0 && closed) {
        writeError_ = errno;
        closed = false;
    }
    // The stream is gone even if fclose failed; null keeps the destructor from closing it again.
    file_ = nullptr;
    if (!closed) {
        discardOutput(path_);
        return "cannot write " + path_ + ": " + std::strerror(writeError_ ? writeError_ : EIO);
    }
    if (full_)
        return "the recording " + path_ + " stops after " + std::to_string(framesWritten_ / outputRate) +
               " seconds: a WAV file holds no more";
    return std::nullopt;
}

} // namespace platform::host
