// Wave images: which ones play, their samples, and the headless recording in time.
#include "host/headless/sound_log.h"
#include "platform/support/run_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace platform::host;

namespace {

void putLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

struct WaveSpec {
    int formatTag = 1, channels = 1, rate = 11025, bits = 8;
    std::vector<std::uint8_t> samples;
    bool extraChunk = false;
};

std::vector<std::uint8_t> makeWave(const WaveSpec& spec)
{
    std::vector<std::uint8_t> body;
    for (char c : std::string("WAVE"))
        body.push_back(std::uint8_t(c));
    if (spec.extraChunk) { // an odd-sized chunk before the format, padded to even
        for (char c : std::string("LIST"))
            body.push_back(std::uint8_t(c));
        putLe(body, 3, 4);
        body.insert(body.end(), {1, 2, 3, 0});
    }
    for (char c : std::string("fmt "))
        body.push_back(std::uint8_t(c));
    putLe(body, 16, 4);
    putLe(body, spec.formatTag, 2);
    putLe(body, spec.channels, 2);
    putLe(body, spec.rate, 4);
    putLe(body, spec.rate * spec.channels * spec.bits / 8, 4);
    putLe(body, spec.channels * spec.bits / 8, 2);
    putLe(body, spec.bits, 2);
    for (char c : std::string("data"))
        body.push_back(std::uint8_t(c));
    putLe(body, std::uint32_t(spec.samples.size()), 4);
    body.insert(body.end(), spec.samples.begin(), spec.samples.end());
    std::vector<std::uint8_t> image = {'R', 'I', 'F', 'F'};
    putLe(image, std::uint32_t(body.size()), 4);
    image.insert(image.end(), body.begin(), body.end());
    return image;
}

std::vector<std::int16_t> readMono16(const std::filesystem::path& path, int& rate)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto wave = parseWaveImage(bytes);
    EXPECT_TRUE(wave.has_value());
    if (!wave)
        return {};
    EXPECT_EQ(wave->channels, 1);
    EXPECT_EQ(wave->bitsPerSample, 16);
    rate = wave->sampleRate;
    std::vector<std::int16_t> out;
    for (std::size_t i = 0; i < wave->frameCount(); ++i)
        out.push_back(std::int16_t(wave->monoSample(i)));
    return out;
}

} // namespace

TEST(WaveImage, ReadsPcmFormatsAndSamples)
{
    auto mono8 = makeWave({.samples = {128, 255, 0}, .extraChunk = true});
    auto wave = parseWaveImage(mono8);
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->frameCount(), 3u);
    EXPECT_EQ(wave->monoSample(0), 0);
    EXPECT_EQ(wave->monoSample(1), 127 << 8);
    EXPECT_EQ(wave->monoSample(2), -128 << 8);
    EXPECT_EQ(wave->durationMs(), 1); // 3 frames at 11025 Hz, rounded up

    // Stereo 16-bit: the mean of the channels; a half frame at the end is dropped.
    auto stereo16 = makeWave({.channels = 2, .rate = 8000, .bits = 16, .samples = {0x00, 0x10, 0x00, 0x30, 0xFF}});
    wave = parseWaveImage(stereo16);
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->frameCount(), 1u);
    EXPECT_EQ(wave->monoSample(0), 0x2000);
}

TEST(WaveImage, RefusesWhatCannotPlayAndNeverReadsPastTheImage)
{
    const WaveSpec refused[] = {
        {.formatTag = 2, .samples = {1}}, {.channels = 3, .samples = {1}}, {.channels = 0, .samples = {1}},
        {.rate = 0, .samples = {1}},      {.bits = 12, .samples = {1}},
    };
    for (const WaveSpec& spec : refused)
        EXPECT_FALSE(parseWaveImage(makeWave(spec)).has_value());
    auto good = makeWave({.samples = std::vector<std::uint8_t>(100, 128)});
    for (std::size_t size = 0; size < 44; ++size) // cut before the data chunk's header ends
        EXPECT_FALSE(parseWaveImage(std::span(good.data(), size)).has_value()) << size;
    auto truncated = parseWaveImage(std::span(good.data(), 60)); // data claims more than is there
    ASSERT_TRUE(truncated.has_value());
    EXPECT_EQ(truncated->frameCount(), 16u);
}

TEST(SoundLog, NewSoundCutsOffTheOldInTheRecording)
{
    // 1000 Hz sounds of constant level: 200 ms high, then a low one 100 ms later.
    auto high = makeWave({.rate = 1000, .samples = std::vector<std::uint8_t>(200, 192)});
    auto low = makeWave({.rate = 1000, .samples = std::vector<std::uint8_t>(50, 64)});
    hosttest::ScratchFolder scratch("sound-log");
    auto path = scratch / "sound-log.wav";
    SoundLog log;
    ASSERT_TRUE(log.record(path.string(), 1000));
    EXPECT_FALSE(log.play(0, 0, std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(log.play(1100, 1, high));
    EXPECT_TRUE(log.play(1200, 2, low));
    ASSERT_EQ(log.played().size(), 2u);
    EXPECT_EQ(log.played()[0].stopMs, 1200u);
    EXPECT_EQ(log.played()[1].tick, 2);

    EXPECT_EQ(log.finish(1400), std::nullopt);
    int rate = 0;
    auto samples = readMono16(path, rate);
    std::filesystem::remove(path);
    ASSERT_EQ(rate, SoundLog::outputRate);
    ASSERT_EQ(samples.size(), std::size_t(rate * 400 / 1000));
    auto at = [&](int ms) { return samples[std::size_t(ms) * std::size_t(rate) / 1000]; };
    EXPECT_EQ(at(50), 0);         // before the first sound
    EXPECT_EQ(at(150), 64 << 8);  // the first
    EXPECT_EQ(at(210), -64 << 8); // the second, which cut off the first
    EXPECT_EQ(at(260), 0);        // the second has ended
}

// A day of sounds: nothing is kept unless asked for, and the recording is streamed to the
// file as it goes, matching the sounds at their times however long the run.
TEST(SoundLog, KeepsNothingUnaskedAndStreamsLongRecordings)
{
    auto beep = makeWave({.rate = 1000, .samples = std::vector<std::uint8_t>(100, 192)});
    SoundLog silent(false);
    for (DWORD second = 0; second < 86400; second += 10)
        EXPECT_TRUE(silent.play(second * 1000, 0, beep));
    EXPECT_TRUE(silent.played().empty());

    hosttest::ScratchFolder scratch("long-recording");
    auto path = scratch / "long-recording.wav";
    SoundLog streamed(false);
    ASSERT_TRUE(streamed.record(path.string(), 0));
    for (DWORD second = 0; second < 600; second += 10)
        streamed.play(second * 1000, 0, beep);
    EXPECT_GT(std::filesystem::file_size(path), 580u * 44100) << "written while the run goes on";
    EXPECT_EQ(streamed.finish(600 * 1000), std::nullopt);
    int rate = 0;
    auto samples = readMono16(path, rate);
    std::filesystem::remove(path);
    ASSERT_EQ(samples.size(), 600u * 22050);
    for (std::size_t second : {0u, 230u, 590u}) {
        EXPECT_EQ(samples[second * 22050 + 1000], 64 << 8) << second; // 45 ms into a beep
        EXPECT_EQ(samples[second * 22050 + 5000], 0) << second;       // after it
    }
}

// Past what a WAV file can describe, the file keeps what fitted with a true header and the
// recording reports that it stopped, instead of wrapping its sizes.
TEST(SoundLog, RecordingBeyondTheWavLimitStopsWithAWholeFileAndAReason)
{
    EXPECT_LE(WavRecorder::largestData + 36, 0xFFFFFFFFu);
    hosttest::ScratchFolder scratch("full-recording");
    auto path = scratch / "full-recording.wav";
    SoundLog log(false);
    ASSERT_TRUE(log.record(path.string(), 0, 44100)); // room for one second
    log.play(500, 0, makeWave({.rate = 1000, .samples = std::vector<std::uint8_t>(2000, 192)}));
    auto problem = log.finish(3000);
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("stops after 1 seconds"), std::string::npos) << *problem;
    int rate = 0;
    auto samples = readMono16(path, rate);
    EXPECT_EQ(samples.size(), 22050u);
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 44100u);
    std::filesystem::remove(path);
}
