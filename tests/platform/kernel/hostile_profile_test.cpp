// Junk where control.ini should be: each gives its values or the defaults, never ends or
// stalls the program, and a write either keeps every byte that was there or fails and
// changes nothing; nothing else in the folder is touched.
#include "platform/support/unprivileged.h"
#include "profile_fixture.h"

#include <map>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using profiletest::Profile;
namespace fs = std::filesystem;

// Plants something unusual where control.ini is expected, reads and writes it through the Windows
// profile calls, and compares the folder before and after. A table gives for each case the
// function that makes the entry, the value that must be read and whether the write succeeds. One
// case runs in a fixed order: plant, take the folder's contents, read, write, take them again,
// compare. Cases about permissions go through asUnprivileged, and the teardown gives the folder
// its access rights back.
constexpr const char* section = "ScreenSaver.Ossivant";
// Differs from the 0 and 1 that the planted files hold, so the result shows whether the value came
// from the file or from the default.
constexpr int soundDefault = 2;

enum class Write { Kept, Refused };

// The plant member is a plain function pointer, so the lambdas in the table must not capture
// anything. The two flags come last with defaults, which lets most rows leave them out.
struct HostileCase {
    const char* name;
    void (*plant)(const fs::path& file); // makes control.ini at this path
    int soundWanted;                     // what SoundWanted reads as
    Write write;
    bool warns = false;        // says once on standard error that the file is ignored
    bool unprivileged = false; // a case about permissions, which mean nothing to root
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

// The temporary stream is closed when the statement ends, so the bytes are in the file before the
// caller goes on.
void writeBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::string allBytes()
{
    std::string bytes;
    // 7 is odd, so c * 7 passes through all 256 byte values once per round, and the round shifts
    // the sequence by one. Eight rounds give 2048 bytes.
    for (int round = 0; round < 8; ++round)
        for (int c = 0; c < 256; ++c)
            bytes += char(c * 7 + round);
    return bytes;
}

// A row can read as the default and still be Kept: with a byte order mark before the header or
// bare carriage returns, the section is not recognised, yet the write succeeds and leaves the old
// bytes. Strings with zero bytes are built with an explicit length, because the constructor would
// otherwise stop at the first zero.
const HostileCase hostileCases[] = {
    {"binary", [](const fs::path& f) { writeBytes(f, allBytes()); }, soundDefault, Write::Kept},
    {"nuls_in_a_value",
     [](const fs::path& f) { writeBytes(f, std::string("[ScreenSaver.Ossivant]\nSoundWanted=0\0\0junk\n", 41)); }, 0,
     Write::Kept},
    {"huge_line",
     [](const fs::path& f) {
         // The 921600-byte line stays below the size limit that the row with 1100000 semicolons
         // exceeds, so the setting after it must still be found.
         writeBytes(f, std::string(900 * 1024, 'x') + "\n[ScreenSaver.Ossivant]\nSoundWanted=1\n");
     },
     1, Write::Kept},
    {"no_line_end", [](const fs::path& f) { writeBytes(f, "[ScreenSaver.Ossivant]\nSoundWanted=0"); }, 0, Write::Kept},
    {"utf8_bom", [](const fs::path& f) { writeBytes(f, "\xEF\xBB\xBF[ScreenSaver.Ossivant]\nSoundWanted=0\n"); },
     soundDefault, Write::Kept},
    {"utf16_bom", [](const fs::path& f) { writeBytes(f, std::string("\xFF\xFE[\0S\0]\0\n\0", 10)); }, soundDefault,
     Write::Kept},
    {"cr_only", [](const fs::path& f) { writeBytes(f, "[ScreenSaver.Ossivant]\rSoundWanted=0\r"); }, soundDefault,
     Write::Kept},
    {"over_the_size_limit",
     [](const fs::path& f) { writeBytes(f, "[ScreenSaver.Ossivant]\nSoundWanted=0\n" + std::string(1100000, ';')); },
     soundDefault, Write::Refused, true},
    {"folder", [](const fs::path& f) { fs::create_directory(f); }, soundDefault, Write::Refused},
    {"fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, soundDefault, Write::Refused},
    {"link_to_a_device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, soundDefault, Write::Refused},
    {"unreadable",
     [](const fs::path& f) {
         writeBytes(f, "[ScreenSaver.Ossivant]\nSoundWanted=0\n");
         // Comes after the write, which needs the access that is taken away here.
         fs::permissions(f, fs::perms::none);
     },
     soundDefault, Write::Refused, false, true},
    {"read_only_folder",
     [](const fs::path& f) {
         writeBytes(f, "[ScreenSaver.Ossivant]\nSoundWanted=0\n");
         // The folder can still be listed and entered, so the value is read as 0, but no file can
         // be created in it and the write is refused.
         fs::permissions(f.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
     },
     0, Write::Refused, false, true},
};

class HostileProfiles : public Profile, public ::testing::WithParamInterface<HostileCase> {
protected:
    void TearDown() override
    {
        std::error_code ignored;
        // Must come before the base class's teardown, which would otherwise meet a folder that
        // cannot be changed. The error code overload keeps a failure here from throwing.
        fs::permissions(folder_ / "config", fs::perms::owner_all, ignored);
        Profile::TearDown();
    }

    // The folder's entries with their bytes (links by their target), to show what a write changed.
    std::map<std::string, std::string> folderContents() const
    {
        std::map<std::string, std::string> contents;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_ / "config")) {
            std::string name = entry.path().filename().string();
            // Links are tested first because is_regular_file follows them. Anything that is not a
            // readable regular file gets a fixed text and is never opened, since opening a fifo
            // could block.
            if (entry.is_symlink())
                contents[name] = "-> " + fs::read_symlink(entry.path()).string();
            else if (entry.is_regular_file() && ::access(entry.path().c_str(), R_OK) == 0)
                contents[name] = readFile(entry.path());
            else
                contents[name] = "(not a readable file)";
        }
        return contents;
    }
    static std::string readFile(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void check(const HostileCase& c)
    {
        fs::create_directories(folder_ / "config");
        // A neighbour with the same key shows that the write stays in its own file.
        writeBytes(folder_ / "config" / "other.ini", "[Other]\nSoundWanted=0\n");
        c.plant(folder_ / "config" / "control.ini");
        // Taken after planting, so that only the calls below can account for a difference.
        auto before = folderContents();

        ::testing::internal::CaptureStderr();
        EXPECT_EQ(GetPrivateProfileInt(section, "SoundWanted", soundDefault, "control.ini"), UINT(c.soundWanted));
        char buffer[8];
        GetPrivateProfileString(section, "TeleType", "d", buffer, sizeof buffer, "control.ini");
        // No planted file has a TeleType key, so the default must come back.
        EXPECT_STREQ(buffer, "d");
        BOOL written = WritePrivateProfileString(section, "TeleType", "0", "control.ini");
        // The capture spans two reads and one write, so a warning given by each call would show up
        // as a repeat.
        std::string errors = ::testing::internal::GetCapturedStderr();

        auto after = folderContents();
        // The lock file may remain after a write; it is taken out so that the comparisons see only
        // the other entries.
        after.erase(".control.ini.lock");
        EXPECT_EQ(after.at("other.ini"), before.at("other.ini"));
        if (c.write == Write::Refused) {
            EXPECT_FALSE(written);
            EXPECT_EQ(after, before) << "a refused write changes nothing";
        } else {
            ASSERT_TRUE(written);
            const std::string& original = before.at("control.ini");
            // Comparing the beginning means that new text may only follow the old, never go in
            // between.
            EXPECT_EQ(after.at("control.ini").substr(0, original.size()), original) << "every byte there is kept";
            EXPECT_EQ(after.size(), before.size()) << "no file left beside it";
            // The default 9 differs from the 0 just written, so a 0 can only come from the file.
            EXPECT_EQ(GetPrivateProfileInt(section, "TeleType", 9, "control.ini"), 0u);
            EXPECT_EQ(GetPrivateProfileInt(section, "SoundWanted", soundDefault, "control.ini"), UINT(c.soundWanted));
        }
        if (c.warns) {
            std::size_t at = errors.find("control.ini");
            EXPECT_NE(at, std::string::npos) << "says why the file is ignored";
            // Searches on from just behind the first mention. If there was none, npos + 1 wraps to
            // 0 and this search finds nothing either, so only the check above fails.
            EXPECT_EQ(errors.find("control.ini", at + 1), std::string::npos) << "and says it once: " << errors;
        } else {
            EXPECT_EQ(errors, "");
        }
    }
};

TEST_P(HostileProfiles, GiveTheirValuesOrTheDefaultsAndChangeNothingElse)
{
    const HostileCase& c = GetParam();
    if (c.unprivileged)
        testsupport::asUnprivileged([&] { check(c); });
    else
        check(c);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileProfiles, ::testing::ValuesIn(hostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
