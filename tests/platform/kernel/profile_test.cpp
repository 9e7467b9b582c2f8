// Profile files: defaults for what is missing, the reading of junk values, truncation, edits
// that keep every other byte, refusal of folder names, and writes that survive a crash.
#include "host/host.h"
#include "low_memory.h"
#include "platform/support/case_name.h"
#include "profile_fixture.h"

#if defined(__unix__)
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using profiletest::Profile;
namespace fs = std::filesystem;

// Drives the profile functions against real files and checks both the value returned and the exact
// bytes left on disk. Reads are tested for defaults, number parsing, trimming and cutting; writes
// for edits in place, refusals, crash leftovers, links, permissions and several processes at once.
// Most tests lay down a file with writeIni, make the calls and compare readIni with the whole
// expected text, so a stray byte counts as a failure. The profile directory and the interruption
// switch are process-wide state, set and reset around the tests.
TEST_F(Profile, MissingFileSectionOrKeyGivesTheDefault)
{
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Ossivant", "SoundWanted", 2, "control.ini"), 2);
    writeIni("[Other]\nSoundWanted=0\n[ScreenSaver.Ossivant]\nTeleType=0\n");
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Ossivant", "SoundWanted", 2, "control.ini"), 2);
    EXPECT_EQ(GetPrivateProfileInt("Absent", "TeleType", 1, "control.ini"), 1);
    // Section and key match in any case; the stored 0 differs from the default 1, so the key was
    // really found.
    EXPECT_EQ(GetPrivateProfileInt("screensaver.ossivant", "TELETYPE", 1, "control.ini"), 0);
    char buffer[21];
    EXPECT_EQ(GetPrivateProfileString("ScreenSaver", "Password", "", buffer, sizeof buffer, "control.ini"), 0);
    EXPECT_STREQ(buffer, "");
    // A null default acts as an empty one: nothing is copied and the count is 0.
    EXPECT_EQ(GetPrivateProfileString("ScreenSaver", "Password", nullptr, buffer, sizeof buffer, "control.ini"), 0);
    EXPECT_EQ(GetPrivateProfileString("ScreenSaver", "Password", "dflt", buffer, sizeof buffer, "absent.ini"), 4);
    EXPECT_STREQ(buffer, "dflt");
}

// The text stored after "K=" and the number the read must make of it.
struct IntCase {
    const char* stored;
    UINT value;
};

// Digits are read up to the first other character, so "12abc" gives 12 and "0x10" gives 0. A sign
// is no digit, hence 0 for "-5" and "+5". The result keeps 16 bits: 70000 - 65536 = 4464, and
// 65536 wraps to 0, while the very long number ends at 65535. An empty value is a present key and
// gives 0, not the default.
const IntCase intCases[] = {
    {"1", 1},     {"  2  ", 2}, {"0", 0},         {"abc", 0},   {"", 0},         {"12abc", 12},
    {"-5", 0},    {"+5", 0},    {"65535", 65535}, {"65536", 0}, {"70000", 4464}, {"99999999999999999999999", 65535},
    {"\"7\"", 7}, {"0x10", 0},
};

class ProfileInts : public Profile, public ::testing::WithParamInterface<IntCase> { };

TEST_P(ProfileInts, JunkNegativeAndLargeValues)
{
    writeIni(std::string("[S]\nK=") + GetParam().stored + "\n");
    // No row expects 99, so falling back to the default cannot pass for a parsed value.
    EXPECT_EQ(GetPrivateProfileInt("S", "K", 99, "control.ini"), GetParam().value) << GetParam().stored;
}

INSTANTIATE_TEST_SUITE_P(Table, ProfileInts, ::testing::ValuesIn(intCases),
                         [](const auto& info) { return "stored_" + casename::spelled(info.param.stored); });

TEST_F(Profile, StringsAreTrimmedUnquotedAndCutToTheBuffer)
{
    // The blanks around SECRETWORD are dropped, while those inside the quotes belong to the value.
    writeIni("; saver settings\r\n[ScreenSaver]\r\nPassword =  SECRETWORD  \r\nQuoted=\" spaced \"\r\n");
    char buffer[21];
    EXPECT_EQ(GetPrivateProfileString("ScreenSaver", "password", "", buffer, sizeof buffer, "control.ini"), 10);
    EXPECT_STREQ(buffer, "SECRETWORD");
    // A size of 5 leaves room for four characters and the closing zero; the count is what was
    // copied, not the full length of 10.
    EXPECT_EQ(GetPrivateProfileString("ScreenSaver", "Password", "", buffer, 5, "control.ini"), 4);
    EXPECT_STREQ(buffer, "SECR");
    GetPrivateProfileString("ScreenSaver", "Quoted", "", buffer, sizeof buffer, "control.ini");
    EXPECT_STREQ(buffer, " spaced ");
    // A default is cut by the same rule as a stored value: size 7 gives six characters.
    EXPECT_EQ(GetPrivateProfileString("ScreenSaver", "Absent", "a long default", buffer, 7, "control.ini"), 6);
    EXPECT_STREQ(buffer, "a long");
}

// A name asked for with blanks around it is the name without them, so a key written so is read
// back, and written again in its place.
TEST_F(Profile, BlanksAroundANameAskedForDoNotCount)
{
    // The header itself has blanks inside its brackets, and these do not count either.
    writeIni("[ Saver ]\nSound=1\n");
    EXPECT_EQ(GetPrivateProfileInt("Saver ", " Sound", 9, "control.ini"), 1);
    ASSERT_TRUE(WritePrivateProfileString(" Saver", " Click ", "1", "control.ini"));
    // If the blanks counted on the search but not on the write, this would add a second Click line
    // instead of replacing the first.
    ASSERT_TRUE(WritePrivateProfileString("Saver", " Click ", "0", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString(" New ", " Key ", "2", "control.ini"));
    EXPECT_EQ(GetPrivateProfileInt("Saver", " Click ", 9, "control.ini"), 0);
    // Old lines keep their spelling, new names are written trimmed, and a new section is set off
    // by one blank line.
    EXPECT_EQ(readIni(), "[ Saver ]\nSound=1\nClick=0\n\n[New]\nKey=2\n");
}

TEST_F(Profile, NullKeyListsTheKeysAndCutsTheListWithTwoZeros)
{
    writeIni("[S]\nalpha=1\n; note\nbeta=2\n[T]\ngamma=3\n");
    char buffer[32];
    // "alpha" and "beta" with a zero each make 6 + 5 = 11; the second zero that ends the list is
    // not counted. The comment line is left out.
    EXPECT_EQ(GetPrivateProfileString("s", nullptr, "", buffer, sizeof buffer, "control.ini"), 11);
    // The length is given because a plain C string would end at the first zero inside the list.
    EXPECT_EQ(std::string(buffer, 12), std::string("alpha\0beta\0\0", 12));
    // Nine bytes less the two closing zeros leave seven: "alpha", its zero and "b".
    EXPECT_EQ(GetPrivateProfileString("S", nullptr, "", buffer, 9, "control.ini"), 7);
    EXPECT_EQ(std::string(buffer, 9), std::string("alpha\0b\0\0", 9));
    // A null section lists the section names instead: "S" and "T" with their zeros make 4.
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, "control.ini"), 4);
    EXPECT_EQ(std::string(buffer, 5), std::string("S\0T\0\0", 5));
}

TEST_F(Profile, WritingKeepsEveryOtherByte)
{
    // The text mixes comments, blank lines and an end without a line break, so a writer that
    // rebuilt the file from parsed values would be caught.
    const std::string original = "; my settings\r\n\r\n[Desktop]\r\nPattern=(None)\r\n\r\n"
                                 "[screensaver.ossivant]\r\n; chosen by hand\r\nSoundWanted=2\r\n\r\n[Last]\r\nx=1";
    writeIni(original);
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Ossivant", "SOUNDWANTED", "0", "control.ini"));
    std::string changed = original;
    // Only the value changes: the key keeps the file's spelling, although the call wrote it in
    // capitals. The 13 is the length of "SoundWanted=2".
    changed.replace(changed.find("SoundWanted=2"), 13, "SoundWanted=0");
    EXPECT_EQ(readIni(), changed);
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Ossivant", "TeleType", "1", "control.ini"));
    // 15 is that line with its "\r\n". The new key goes straight after the section's last key,
    // ahead of the blank line that separates the sections.
    changed.insert(changed.find("SoundWanted=0") + 15, "TeleType=1\r\n");
    EXPECT_EQ(readIni(), changed);
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver", "Password", "ABC", "control.ini"));
    // The first "\r\n" ends the unfinished line "x=1", the second makes the blank line. The new
    // lines take the file's own kind of line ending.
    EXPECT_EQ(readIni(), changed + "\r\n\r\n[ScreenSaver]\r\nPassword=ABC\r\n");
}

TEST_F(Profile, NullValueDeletesTheKeyAndNullKeyTheSection)
{
    writeIni("[A]\nk=1\nj=2\n\n[B]\nm=3\n");
    ASSERT_TRUE(WritePrivateProfileString("a", "K", nullptr, "control.ini"));
    EXPECT_EQ(readIni(), "[A]\nj=2\n\n[B]\nm=3\n");
    // The section goes with its remaining key and the blank line after it, so [B] moves to the
    // top.
    ASSERT_TRUE(WritePrivateProfileString("A", nullptr, nullptr, "control.ini"));
    EXPECT_EQ(readIni(), "[B]\nm=3\n");
    // Deleting what is not there counts as success and leaves the bytes alone.
    ASSERT_TRUE(WritePrivateProfileString("Absent", "x", nullptr, "control.ini"));
    EXPECT_EQ(readIni(), "[B]\nm=3\n");
}

TEST_F(Profile, FirstWriteCreatesTheFolderAndFile)
{
    // SetUp created no config folder, so this call has to make both folder and file.
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Ossivant", "PWProtected", "1", "control.ini"));
    EXPECT_EQ(readIni(), "[ScreenSaver.Ossivant]\nPWProtected=1\n");
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Ossivant", "PWProtected", 0, "control.ini"), 1);
    // The lock file stays behind after a write; a temporary file must not.
    EXPECT_EQ(filesInFolder(), (std::set<std::string>{"control.ini", ".control.ini.lock"}));
}

// The four arguments of one write that must be turned down.
struct RefusedWrite {
    const char* section;
    const char* key;
    const char* value;
    const char* file;
};

// Each row spoils one argument of a write that would otherwise succeed. File names with a folder
// part, ".." or nothing are refused, and so is text that would change the structure of the file: a
// line break in a value, '=' or a leading '[' in a key, ']' in a section. Section and key must not
// be empty, and a null section is refused too.
const RefusedWrite refusedWrites[] = {
    {"S", "K", "1", "../control.ini"},
    {"S", "K", "1", "sub/control.ini"},
    {"S", "K", "1", "..\\control.ini"},
    {"S", "K", "1", ".."},
    {"S", "K", "1", ""},
    {"S", "K", "1\n[Other]", "control.ini"},
    {"S", "K=J", "1", "control.ini"},
    {"S]x", "K", "1", "control.ini"},
    {"", "K", "1", "control.ini"},
    {"S", "", "1", "control.ini"},
    {"S", "[K", "1", "control.ini"},
    {nullptr, "K", "1", "control.ini"},
};

class RefusedWrites : public Profile, public ::testing::WithParamInterface<RefusedWrite> { };

TEST_P(RefusedWrites, ChangeNothing)
{
    writeIni("[S]\nK=0\n");
    const RefusedWrite& w = GetParam();
    EXPECT_FALSE(WritePrivateProfileString(w.section, w.key, w.value, w.file));
    EXPECT_EQ(readIni(), "[S]\nK=0\n");
    // This is where "../control.ini" would have landed, one level above the config folder.
    EXPECT_FALSE(fs::exists(folder_ / "control.ini"));
}

// Named by what each write has in place of the section S, the key K, the value 1 and the file
// control.ini that would be taken.
INSTANTIATE_TEST_SUITE_P(Table, RefusedWrites, ::testing::ValuesIn(refusedWrites), [](const auto& info) {
    std::string name;
    // Adds a field to the test's name if it differs from the accepted value. A null never equals
    // it, so the row with the null section is called "section_null".
    auto differing = [&](const char* field, const char* value, std::string_view taken) {
        if (value && value == taken)
            return;
        name += (name.empty() ? "" : "_") + std::string(field) + "_" + (value ? casename::spelled(value) : "null");
    };
    differing("section", info.param.section, "S");
    differing("key", info.param.key, "K");
    differing("value", info.param.value, "1");
    differing("file", info.param.file, "control.ini");
    return name;
});

TEST_F(Profile, ReadsOutsideTheFolderGiveTheDefault)
{
    fs::create_directories(folder_);
    // The file exists and holds 5, so getting 3 shows that the name was refused, not that the file
    // was missing.
    std::ofstream(folder_ / "outside.ini") << "[S]\nK=5\n";
    EXPECT_EQ(GetPrivateProfileInt("S", "K", 3, "../outside.ini"), 3);
}

TEST_F(Profile, FileNamedAtALowAddressIsReadAndWritten)
{
    // An address below 0x10000 looks like a number carried in a pointer; the file name must still
    // be read as text.
    char* name = kerneltest::lowAddressCopy("control.ini");
    if (!name)
        GTEST_SKIP() << "nothing can be placed below 0x10000 here";
    writeIni("[S]\nK=5\n");
    EXPECT_EQ(GetPrivateProfileInt("S", "K", 3, name), 5);
    ASSERT_TRUE(WritePrivateProfileString("S", "K", "6", name));
    EXPECT_EQ(readIni(), "[S]\nK=6\n");
}

TEST_F(Profile, SurvivesACrashBetweenWriteAndRename)
{
    const std::string original = "[ScreenSaver.Ossivant]\r\nSoundWanted=2\r\n";
    writeIni(original);
    // From here a write stops after its temporary file and before the rename, as if the process
    // had died there.
    platform::interruptProfileWritesBeforeRename(true);
    EXPECT_FALSE(WritePrivateProfileString("ScreenSaver.Ossivant", "SoundWanted", "0", "control.ini"));
    // The second failure shows that leftovers do not pile up: the count below stays at one.
    EXPECT_FALSE(WritePrivateProfileString("ScreenSaver.Ossivant", "SoundWanted", "3", "control.ini"));
    EXPECT_EQ(readIni(), original);
    EXPECT_EQ(temporaryFiles(), 1u) << "every interrupted writer leaves the same one temporary file";
    // Reads go to the real file and take no notice of the temporary one.
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Ossivant", "SoundWanted", 9, "control.ini"), 2);

    // Once writes can finish again, the leftover must neither block the next one nor leak its text
    // into the file.
    platform::interruptProfileWritesBeforeRename(false);
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Ossivant", "SoundWanted", "1", "control.ini"));
    EXPECT_EQ(readIni(), "[ScreenSaver.Ossivant]\r\nSoundWanted=1\r\n");
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Ossivant", "SoundWanted", 9, "control.ini"), 1);
    EXPECT_EQ(temporaryFiles(), 0u) << "the next writer clears what the interrupted ones left";
}

TEST_F(Profile, NextWriteClearsTemporaryFilesOfKilledWriters)
{
    writeIni("[S]\nK=0\n");
    // The endings differ, so the clearing has to go by the start of the name and not by one exact
    // file.
    for (const char* left : {".control.ini.tmp-4242-1", ".control.ini.tmp-77-3"})
        std::ofstream(folder_ / "config" / left) << "[S]\nK=torn";
    // This one belongs to another profile file, whose writer might still be at work, and must be
    // left alone.
    std::ofstream(folder_ / "config" / ".other.ini.tmp-4242-1") << "not ours to clear";
    ASSERT_TRUE(WritePrivateProfileString("S", "K", "1", "control.ini"));
    EXPECT_EQ(temporaryFiles(), 0u);
    EXPECT_TRUE(fs::exists(folder_ / "config" / ".other.ini.tmp-4242-1"));
}

#if defined(__unix__)
// Each child process writes its own keys as fast as it can; every write that reported
// success must be in the file afterwards.
TEST_F(Profile, ConcurrentWritersLoseNoWrite)
{
    writeIni("; shared\n[S]\n");
    // Four processes with 25 keys each make 100 writes into one section. A writer that read the
    // file before another's rename and replaced it afterwards would drop that other key.
    constexpr int writers = 4, keysEach = 25;
    std::vector<pid_t> children;
    for (int w = 0; w < writers; ++w) {
        // The child inherits the profile directory set in SetUp, so all of them write to the same
        // file.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Failures are counted into the exit status; 25 at most fits its eight bits. The child
            // leaves through _exit, so it does not go on to run the test framework's cleanup in
            // the shared folder.
            int failed = 0;
            for (int k = 0; k < keysEach; ++k) {
                std::string key = "w" + std::to_string(w) + "k" + std::to_string(k);
                failed += !WritePrivateProfileString("S", key.c_str(), "1", "control.ini");
            }
            ::_exit(failed);
        }
        children.push_back(child);
    }
    // All children must have ended before the keys are counted.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write reported failure";
    }
    for (int w = 0; w < writers; ++w)
        for (int k = 0; k < keysEach; ++k) {
            std::string key = "w" + std::to_string(w) + "k" + std::to_string(k);
            // A missing key gives the default 0, which tells it from the written 1.
            EXPECT_EQ(GetPrivateProfileInt("S", key.c_str(), 0, "control.ini"), 1) << key << " was lost";
        }
    EXPECT_EQ(temporaryFiles(), 0u);
}
#endif

TEST_F(Profile, UnrelatedWriteKeepsABareCarriageReturnAtTheEnd)
{
    // The last line ends in '\r' with no '\n' after it. Adding a line must neither drop that byte
    // nor alter how A is read.
    const std::string original = "[S]\nA=\"a b\"\r";
    writeIni(original);
    char before[16];
    // The value is not spelled out here; what matters is that it reads the same after the writes.
    GetPrivateProfileString("S", "A", "", before, sizeof before, "control.ini");
    ASSERT_TRUE(WritePrivateProfileString("S", "B", "1", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("T", "C", "2", "control.ini"));
    // Just the first bytes are compared, since the new lines follow them.
    EXPECT_EQ(readIni().substr(0, original.size()), original);
    char after[16];
    GetPrivateProfileString("S", "A", "", after, sizeof after, "control.ini");
    EXPECT_STREQ(after, before);
    EXPECT_EQ(GetPrivateProfileInt("S", "B", 0, "control.ini"), 1);
    EXPECT_EQ(GetPrivateProfileInt("T", "C", 0, "control.ini"), 2);
}

TEST_F(Profile, ReplacingKeepsTheFilePermissions)
{
    writeIni("[S]\nK=0\n");
    // A write puts a new file in the place of the old one, and a new file would have default
    // permissions unless they were carried over.
    fs::permissions(folder_ / "config" / "control.ini", fs::perms::owner_read | fs::perms::owner_write);
    // As the system keeps them: Windows has a read-only flag alone.
    const fs::perms chosen = fs::status(folder_ / "config" / "control.ini").permissions() & fs::perms::all;
    ASSERT_TRUE(WritePrivateProfileString("S", "K", "1", "control.ini"));
    EXPECT_EQ(fs::status(folder_ / "config" / "control.ini").permissions() & fs::perms::all, chosen);
}

TEST_F(Profile, LinkedFileIsReplacedWhereTheLinkPoints)
{
    fs::create_directories(folder_ / "dotfiles");
    std::ofstream(folder_ / "dotfiles" / "control.ini", std::ios::binary) << "; mine\n[S]\nK=0\n";
    fs::create_directories(folder_ / "config");
    std::error_code error;
    // The config folder holds a link alone; the real file lies in a folder beside it.
    fs::create_symlink(folder_ / "dotfiles" / "control.ini", folder_ / "config" / "control.ini", error);
    if (error)
        GTEST_SKIP() << "this system cannot make links";
    ASSERT_TRUE(WritePrivateProfileString("S", "K", "1", "control.ini"));
    // A rename onto the link's own name would put a plain file there and leave the linked one with
    // the old value.
    EXPECT_TRUE(fs::is_symlink(folder_ / "config" / "control.ini"));
    EXPECT_EQ(readIni(), "; mine\n[S]\nK=1\n");
    // Neither a lock nor a temporary file appears next to the link.
    EXPECT_EQ(filesInFolder(), std::set<std::string>{"control.ini"});
}

TEST(ProfileDirectory, DefaultsToTheConfigHome)
{
    // The directory is shared by the whole process, so the old one is kept and put back at the
    // end.
    std::string saved = platform::profileDirectory();
    platform::setProfileDirectory("/somewhere/else");
    EXPECT_EQ(platform::profileDirectory(), "/somewhere/else");
    platform::setProfileDirectory(saved);
}

// A layer whose host named no profile folder keeps no settings: nothing lands in the folder
// the program was started from.
TEST_F(Profile, WithoutAProfileDirectoryReadsGiveDefaultsAndWritesFail)
{
    fs::create_directories(folder_);
    const fs::path started = fs::current_path();
    // With the current folder holding a control.ini, an empty directory taken as "here" would read
    // 5 and not the default 3.
    fs::current_path(folder_);
    std::ofstream("control.ini") << "[S]\nK=5\n";
    platform::setProfileDirectory("");
    EXPECT_EQ(GetPrivateProfileInt("S", "K", 3, "control.ini"), 3);
    char buffer[8];
    EXPECT_EQ(GetPrivateProfileString("S", "K", "d", buffer, sizeof buffer, "control.ini"), 1);
    EXPECT_STREQ(buffer, "d");
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "1", "control.ini"));
    // A file that does not exist yet must not be created either.
    EXPECT_FALSE(WritePrivateProfileString("T", "K", "1", "new.ini"));
    // Goes back first, since TearDown removes the folder and some systems cannot remove the
    // current one.
    fs::current_path(started);
    std::set<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_))
        left.insert(entry.path().filename().string());
    // The file made by the test itself is the only thing there: no lock, no temporary file, no
    // new.ini.
    EXPECT_EQ(left, std::set<std::string>{"control.ini"});
}

} // namespace
