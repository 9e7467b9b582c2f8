/*
 * Tests sound from the program's loading and playing functions down to the wave calls beneath
 * them, without any real audio. Small wave images built in memory are offered as resources of a
 * registered module, and a recording backend takes the place of the host and keeps each image it
 * is asked to play. The backend is a global pointer, so each test sets it before using sound and
 * clears it before the backend object goes away. The last test uses the headless host instead, to
 * check its own log of sounds.
 */
#include "host/headless/headless_backend.h"
#include "host/host.h"
#include "platform/kernel.h"
#include "platform/mmsystem.h"
#include "platform/resources.h"
#include "platform/user.h"
#include "program/program.h"
#include "settings/settings.h"
#include "shell/saver_shell.h"
#include "sound/sound_effects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

namespace {

using platform::host::InputEvent;

// A whole RIFF/WAVE image: 8-bit mono PCM at RATE with COUNT samples of VALUE.
std::vector<unsigned char> waveImage(std::uint32_t rate, std::uint32_t count, unsigned char value)
{
    std::vector<unsigned char> image;
    auto text = [&](const char* four) { image.insert(image.end(), four, four + 4); };
    // Writes the lowest byte first, as RIFF requires: 22050 is 0x5622 and becomes 22 56 00 00 in
    // four bytes.
    auto little = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            image.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    text("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk, 8 for
    // the data header, then the samples. With 300 samples it is 336 in an image of 344 bytes.
    little(36 + count, 4);
    text("WAVE");
    text("fmt ");
    little(16, 4);
    little(1, 2);
    little(1, 2);
    little(rate, 4);
    // Bytes a second equal the sample rate here, since one mono 8-bit sample is one byte.
    little(rate, 4);
    little(1, 2);
    little(8, 2);
    text("data");
    little(count, 4);
    image.insert(image.end(), count, value);
    return image;
}

// The two sounds differ in rate, length and sample value, so a comparison tells which one was
// played. Modules point straight at these bytes, so they have to stay unchanged for the whole
// program.
const std::vector<unsigned char> stillSound = waveImage(22050, 300, 200);
const std::vector<unsigned char> clickSound = waveImage(11025, 40, 60);

// A backend that offers DEVICES wave devices and keeps what it was asked to play.
class RecordingBackend final : public platform::host::Backend {
public:
    DWORD now() override { return 0; }
    // Answers Quit at once, so a message loop on this backend ends instead of waiting.
    std::optional<InputEvent> wait(std::optional<DWORD>) override { return InputEvent{.kind = InputEvent::Kind::Quit}; }
    void present(const platform::Surface&, const std::vector<RECT>&) override { }
    void setCursorVisible(bool) override { }
    void warpCursor(int, int) override { }
    int waveDeviceCount() override
    {
        ++deviceQueries;
        return devices;
    }
    bool playWave(const std::uint8_t* image, std::size_t size) override
    {
        // Copies the bytes, so that a test can still compare them after the caller's image is
        // gone.
        played.emplace_back(image, image + size);
        return true;
    }
    void stopWave() override { ++stops; }

    int devices = 1;
    int deviceQueries = 0;
    int stops = 0;
    std::vector<std::vector<unsigned char>> played;
};

// A module holding the wave resources a case wants.
struct WaveModule {
    std::vector<platform::ResourceEntry> entries;
    platform::ResourceModule module{};

    // The entries are all added before the module takes their address, because growing the vector
    // may move them. A copy of this object would still point at the entries of the original.
    WaveModule(bool still, bool click)
    {
        if (still)
            entries.push_back({{"WAVE", 0}, {"SOUND00", 0}, stillSound.data(), stillSound.size()});
        if (click)
            entries.push_back({{"WAVE", 0}, {"SOUND01", 0}, clickSound.data(), clickSound.size()});
        module = {entries.data(), entries.size()};
    }
};

class Sound : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::resetWindowing();
        platform::host::setBackend(&backend);
        resetSoundEffects();
        settings = Settings{};
    }

    void TearDown() override
    {
        // Sounds are freed while the backend is still set, since freeing them can call its
        // stopWave.
        freeSounds();
        resetSoundEffects();
        platform::host::setBackend(nullptr);
    }

    // WANTED must outlive the test, which is why the callers keep their modules in static storage.
    void useModule(const WaveModule& wanted)
    {
        // Each module is registered once for the whole test program, by its address.
        appInstance = platform::registerModule(wanted.module, "SOUNDTEST");
    }

    RecordingBackend backend;
};

struct LoadCase {
    const char* name;
    std::int16_t mode;
    int devices;
    bool still;
    bool click;
    std::int16_t result;
    // Only whether it is zero is compared, not the exact number of queries.
    int deviceQueries; // 0: nothing probed
};
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class LoadSounds : public Sound, public ::testing::WithParamInterface<LoadCase> { };

TEST_P(LoadSounds, KeepsTheModeOnlyWhenADeviceAndASoundAreThere)
{
    const LoadCase& c = GetParam();
    // Modules stay alive for the whole program, so no later one can get the address of an earlier
    // one. The unique_ptr keeps each in place when the vector grows.
    static std::vector<std::unique_ptr<WaveModule>> modules;
    modules.push_back(std::make_unique<WaveModule>(c.still, c.click));
    useModule(*modules.back());
    backend.devices = c.devices;
    const int resourcesBefore = platform::liveObjects(platform::ObjectKind::Resource);

    EXPECT_EQ(loadSounds(c.mode), c.result);
    EXPECT_EQ(backend.deviceQueries > 0, c.deviceQueries > 0);
    // A slot is filled only if loading kept a sound mode and the module has that sound; one
    // missing sound leaves the other slot usable.
    EXPECT_EQ(soundEffects.slots[0].soundData != nullptr, c.result != 0 && c.still);
    EXPECT_EQ(soundEffects.slots[1].soundData != nullptr, c.result != 0 && c.click);

    freeSounds();
    // Freeing must bring the count of live resources back to what it was before loading.
    EXPECT_EQ(platform::liveObjects(platform::ObjectKind::Resource), resourcesBefore);
    EXPECT_EQ(backend.stops, c.deviceQueries > 0 && c.devices > 0 ? 1 : 0) << "stops only when sound was set up";
}

// In OnlyTheClick slot 0 stays empty, yet mode 2 is kept because one sound is enough.
// NoSoundsIsSilent returns 0 but still expects one stop, since a device was found before the
// sounds turned out to be missing. NoDeviceIsSilent probes and expects no stop.
INSTANTIATE_TEST_SUITE_P(Sound, LoadSounds,
                         ::testing::Values(LoadCase{"NoneProbesNothing", 0, 1, true, true, 0, 0},
                                           LoadCase{"FullWithBoth", 2, 1, true, true, 2, 1},
                                           LoadCase{"LimitedWithBoth", 1, 1, true, true, 1, 1},
                                           LoadCase{"NoDeviceIsSilent", 2, 0, true, true, 0, 1},
                                           LoadCase{"OnlyTheClick", 2, 1, false, true, 2, 1},
                                           LoadCase{"NoSoundsIsSilent", 2, 1, false, false, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sound, PlaysTheWholeImageOfTheSlotAndLeavesTheCursorCountAlone)
{
    static const WaveModule both(true, true);
    useModule(both);
    settings.soundMode = loadSounds(2);
    // ShowCursor returns the count after its change, so raising and lowering it reads the count
    // and leaves it as it was. The same call after playing must give the same number.
    const int count = ShowCursor(TRUE);
    ShowCursor(FALSE);

    playSound(1);
    playSound(0);
    ASSERT_EQ(backend.played.size(), 2u);
    // Slot 1 was played first, so the order recorded also shows that slot numbers map to SOUND00
    // and SOUND01.
    EXPECT_EQ(backend.played[0], clickSound);
    EXPECT_EQ(backend.played[1], stillSound);
    EXPECT_EQ(ShowCursor(TRUE), count);
    ShowCursor(FALSE);
}

TEST_F(Sound, PlaysNothingWithTheModeAtNoneOrAnEmptySlot)
{
    static const WaveModule clickOnly(false, true);
    useModule(clickOnly);
    settings.soundMode = loadSounds(2);
    // The mode allows sound here but slot 0 is empty; below, slot 1 is filled but the mode is 0.
    // Each condition is thus tested alone.
    playSound(0);
    EXPECT_TRUE(backend.played.empty());
    settings.soundMode = 0;
    playSound(1);
    EXPECT_TRUE(backend.played.empty());
}

TEST_F(Sound, DeviceCapabilitiesNameAnAsynchronousDevice)
{
    EXPECT_EQ(probeWaveDevices(), 2);
    backend.devices = 3;
    // The result is a sound mode and not a device count: three devices give 2 just as one does.
    EXPECT_EQ(probeWaveDevices(), 2);
    backend.devices = 0;
    EXPECT_EQ(probeWaveDevices(), 0);
}

class WaveOutput : public Sound { };

TEST_F(WaveOutput, DeviceCapabilitiesAndTheirErrors)
{
    backend.devices = 2;
    EXPECT_EQ(waveOutGetNumDevs(), 2u);
    WAVEOUTCAPS caps;
    EXPECT_EQ(waveOutGetDevCaps(1, &caps, sizeof caps), MMSYSERR_NOERROR);
    EXPECT_EQ(caps.dwSupport & WAVECAPS_SYNC, 0u);
    EXPECT_NE(caps.dwFormats & WAVE_FORMAT_2M08, 0u) << "22 kHz 8-bit mono";
    // Device ids run from 0 to the count less one, so with two devices id 2 is the first bad one.
    EXPECT_EQ(waveOutGetDevCaps(2, &caps, sizeof caps), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(waveOutGetDevCaps(0, nullptr, sizeof caps), MMSYSERR_INVALPARAM);

    WAVEOUTCAPS shortCaps;
    // The fill pattern shows which bytes are written: eight bytes reach the start of the name but
    // not its third character, which keeps 0x5A.
    std::memset(&shortCaps, 0x5A, sizeof shortCaps);
    EXPECT_EQ(waveOutGetDevCaps(0, &shortCaps, 8), MMSYSERR_NOERROR);
    EXPECT_EQ(shortCaps.szPname[0], caps.szPname[0]);
    EXPECT_EQ(static_cast<unsigned char>(shortCaps.szPname[2]), 0x5A) << "nothing past the size asked";
}

TEST_F(WaveOutput, PlaysAMemoryImageCutToItsRiffSizeAndStopsWithNoSound)
{
    std::vector<unsigned char> padded = stillSound;
    // The image grows to 360 bytes while its RIFF size still says 336, so 336 + 8 = 344 bytes must
    // reach the backend.
    padded.insert(padded.end(), 16, 0xEE);
    EXPECT_TRUE(sndPlaySound(reinterpret_cast<LPCSTR>(padded.data()), SND_ASYNC | SND_NODEFAULT | SND_MEMORY));
    ASSERT_EQ(backend.played.size(), 1u);
    EXPECT_EQ(backend.played[0], stillSound);

    EXPECT_TRUE(sndPlaySound(nullptr, 0));
    EXPECT_EQ(backend.stops, 1);
}

TEST_F(WaveOutput, RefusesWhatItCannotPlay)
{
    std::vector<unsigned char> notWave = stillSound;
    // Offset 8 holds the form type after RIFF and the size, so only the kind of file is wrong and
    // the rest is still a good image.
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    const UINT flags = SND_ASYNC | SND_NODEFAULT | SND_MEMORY;
    EXPECT_FALSE(sndPlaySound(reinterpret_cast<LPCSTR>(notWave.data()), flags));
    EXPECT_FALSE(sndPlaySound("SystemAsterisk", SND_ASYNC | SND_NODEFAULT)) << "no named system sounds";
    backend.devices = 0;
    // This image is playable, so the refusal comes from the missing device alone.
    EXPECT_FALSE(sndPlaySound(reinterpret_cast<LPCSTR>(stillSound.data()), flags));
    EXPECT_TRUE(backend.played.empty());
}

TEST(WaveOutputWithoutHost, OffersNoDeviceAndPlaysNothing)
{
    platform::host::setBackend(nullptr);
    EXPECT_EQ(waveOutGetNumDevs(), 0u);
    WAVEOUTCAPS caps;
    // With no devices even id 0 is out of range.
    EXPECT_EQ(waveOutGetDevCaps(0, &caps, sizeof caps), MMSYSERR_BADDEVICEID);
    EXPECT_FALSE(sndPlaySound(reinterpret_cast<LPCSTR>(stillSound.data()), SND_ASYNC | SND_MEMORY));
}

// The headless host's one device logs every sound; a new one cuts off the one before.
TEST(HeadlessWave, LogsEverySoundAndCutsOffThePreviousOne)
{
    platform::host::HeadlessBackend headless(platform::host::HeadlessConfig{.startMs = 1000}, [] {});
    platform::host::setBackend(&headless);
    const UINT flags = SND_ASYNC | SND_NODEFAULT | SND_MEMORY;
    EXPECT_EQ(waveOutGetNumDevs(), 1u);
    EXPECT_TRUE(sndPlaySound(reinterpret_cast<LPCSTR>(stillSound.data()), flags));
    EXPECT_TRUE(sndPlaySound(reinterpret_cast<LPCSTR>(clickSound.data()), flags));
    const auto& played = headless.sounds().played();
    ASSERT_EQ(played.size(), 2u);
    // Starting the second sound gave the first its stop time; the second has none because nothing
    // has ended it.
    EXPECT_TRUE(played[0].stopMs.has_value());
    EXPECT_FALSE(played[1].stopMs.has_value());
    platform::host::setBackend(nullptr);

    // With audio off the host reports no device, so the call fails and nothing reaches the log.
    platform::host::HeadlessBackend silent(platform::host::HeadlessConfig{.audio = false}, [] {});
    platform::host::setBackend(&silent);
    EXPECT_EQ(waveOutGetNumDevs(), 0u);
    EXPECT_FALSE(sndPlaySound(reinterpret_cast<LPCSTR>(stillSound.data()), flags));
    EXPECT_TRUE(silent.sounds().played().empty());
    platform::host::setBackend(nullptr);
}

} // namespace
