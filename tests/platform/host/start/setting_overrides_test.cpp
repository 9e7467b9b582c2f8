// --sound and --teletype on the real binary: they decide what is heard for the run, and
// control.ini keeps every byte it had.
#include "platform/support/run_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using namespace hosttest;

namespace {

// Samples of the 16-bit WAV that are not silence.
long audibleSamples(const std::filesystem::path& wav)
{
    std::string bytes = readText(wav);
    // The samples start after the 44-byte header of a plain PCM WAV; a shorter file skips the loop
    // and counts as silent.
    constexpr std::size_t headerSize = 44;
    long audible = 0;
    // Takes two bytes per sample, and a single byte left at the end is ignored. Either byte may
    // make the sample audible: bytes 0 and 1 count although the low byte is zero.
    for (std::size_t i = headerSize; i + 1 < bytes.size(); i += 2)
        audible += bytes[i] != 0 || bytes[i + 1] != 0;
    return audible;
}

} // namespace

// Runs the program once per case with its own control.ini and options, and keeps the number of
// audible samples under the case's name. The comparisons come after the loop because they relate
// one case to another.
TEST(SettingOverrides, CommandLineDecidesWhatIsHeardAndTheFileStaysAsItWas)
{
    auto binary = ossivantBinary();
    if (!binary)
        GTEST_SKIP() << "the ossivant binary is not built yet";
    struct Case {
        std::string name;
        std::string ini;
        std::string options;
    };
    const Case cases[] = {
        {"file_full", "SoundWanted=2\nTeleType=1\n", ""},
        {"file_full_sound_none", "SoundWanted=2\nTeleType=1\n", "--sound none"},
        {"file_none_sound_full", "SoundWanted=0\nTeleType=1\n", "--sound full"},
        {"file_none", "SoundWanted=0\nTeleType=1\n", ""},
        {"no_teletype", "SoundWanted=2\nTeleType=1\n", "--no-teletype"},
        {"teletype", "SoundWanted=2\nTeleType=0\n", "--teletype"},
    };
    std::map<std::string, long> heard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch("overrides_" + c.name);
        std::filesystem::create_directories(scratch / "profile");
        // The comment line and the extra key are there so that the comparison of the whole text
        // notices a rewrite that drops or reorders lines.
        std::string ini = "; mine\n[ScreenSaver.Ossivant]\n" + c.ini + "PWProtected=0\n";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the program starts.
        std::ofstream(scratch / "profile" / "control.ini", std::ios::binary) << ini;
        ASSERT_EQ(run(binary->string() + " --headless --ticks 400 --profile-dir " + (scratch / "profile").string() +
                      " --audio-out " + (scratch / "out.wav").string() + " " + c.options + " /s"),
                  0);
        EXPECT_EQ(readText(scratch / "profile" / "control.ini"), ini);
        heard[c.name] = audibleSamples(scratch / "out.wav");
    }
    EXPECT_GT(heard["file_full"], 0);
    EXPECT_EQ(heard["file_full_sound_none"], 0);
    // Equal counts show that the option fully replaces the file's setting: 0 in the file with full
    // on the command line sounds like 2 in the file.
    EXPECT_EQ(heard["file_none_sound_full"], heard["file_full"]);
    EXPECT_EQ(heard["file_none"], 0);
    EXPECT_GT(heard["no_teletype"], 0); // the view sounds stay
    EXPECT_LT(heard["no_teletype"], heard["file_full"]);
    EXPECT_EQ(heard["teletype"], heard["file_full"]);
}
