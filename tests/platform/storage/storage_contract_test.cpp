// The storage seam's contract, as every target's implementation must keep it: reads that give
// the file whole or say why not, locks that exclude each other and refuse planted files, and
// replacements that leave the old file or the new one, never a mix. Cases that need what a
// system may lack (links, FIFOs, devices, owners, permissions) skip where it cannot make them.
#include "storage/storage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#if defined(__unix__)
#include "platform/support/unprivileged.h"

#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using namespace platform::storage;
using namespace std::chrono_literals;

// Each case sets up a file state in a fresh folder, calls the seam on it, and then inspects the
// disk through plain standard-library helpers, so that the seam is not checked by its own code.
// Tables drive the cases that differ in data alone: a row's planting function makes the state, or
// returns false and the case skips. Locks come first because a replacement needs one:
// lockForReplacement gives the lock that replaceFile is handed. The limit here is small, so that
// files on both sides of it are cheap to make.
constexpr std::size_t limit = 64;

// The seam takes its paths as UTF-8 strings, while path::string() would give the system's own
// narrow encoding. Copying the char8_t units one by one keeps the bytes as they are.
std::string utf8(const fs::path& path)
{
    std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

void writeBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::string readBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// All 256 byte values in ascending order, so NUL, LF, CR and bytes above 127 are among them; a
// text-mode write or a C string would change or cut such content.
std::string everyByte()
{
    std::string bytes;
    for (int c = 0; c < 256; ++c)
        bytes += char(c);
    return bytes;
}

// What a system cannot make, a case skips. Each says whether it made the thing.
bool makeLink(const fs::path& target, const fs::path& at)
{
    // The error_code overload turns a refusal by the system into a false return, so the case skips
    // rather than failing on an exception.
    std::error_code error;
    fs::create_symlink(target, at, error);
    return !error;
}

bool makeFifo([[maybe_unused]] const fs::path& at)
{
#if defined(__unix__)
    return ::mkfifo(at.c_str(), 0600) == 0;
#else
    return false;
#endif
}

bool linkToADevice(const fs::path& at) { return fs::exists("/dev/zero") && makeLink("/dev/zero", at); }

// Giving a file away needs privilege, so this succeeds only when the tests run as root. Otherwise
// it returns false, the case skips, and the empty file stays until TearDown.
bool ownedByAnother([[maybe_unused]] const fs::path& file)
{
#if defined(__unix__)
    writeBytes(file, "");
    return ::geteuid() == 0 && ::chown(file.c_str(), 65534, 65534) == 0;
#else
    return false;
#endif
}

// Permission cases mean nothing to root, so they run as nobody there; without POSIX users
// they skip.
void asUnprivilegedUser(const std::function<void()>& body)
{
#if defined(__unix__)
    testsupport::asUnprivileged(body);
#else
    (void)body;
    // GTEST_SKIP returns from this helper alone, not from the test that called it. The callers
    // therefore make this call their last statement, with no checks after it that would still run.
    GTEST_SKIP() << "no POSIX permissions here";
#endif
}

// The owner's permission bits of a file the seam created with nothing masked.
template <class Make>
fs::perms permissionsOfNew(const fs::path& file, Make make)
{
#if defined(__unix__)
    // The umask belongs to the whole process. At 0 it hides nothing, so a file created with mode
    // 0666 would show as 0666 and not pass as 0600 thanks to a strict mask; the saved value is put
    // back straight after.
    mode_t saved = ::umask(0);
    make();
    ::umask(saved);
#else
    make();
#endif
    // The mask keeps the nine read, write and execute bits and drops set-user-ID, set-group-ID and
    // sticky.
    return fs::status(file).permissions() & fs::perms::all;
}

// Gives each test a folder of its own. Tests work in folder_, one level below root_, so a test may
// take away permissions on folder_ while root_ stays removable.
class Storage : public testing::Test {
protected:
    void SetUp() override
    {
        // A parameterised test's name holds a slash, as in "GiveTheWholeFileOrSayWhyNot/missing",
        // which would split the folder name in two; it becomes an underscore. The clock value
        // added below keeps repeated runs apart.
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        // A folder name beyond ASCII, so that an implementation converting paths shows it.
        root_ = fs::path(testing::TempDir()) /
                fs::path(u8"storage-contract-\u00e9t\u00e9-" +
                         std::u8string(reinterpret_cast<const char8_t*>(name.c_str())) + u8"-" +
                         std::u8string(reinterpret_cast<const char8_t*>(
                             std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()).c_str())));
        folder_ = root_ / "folder";
        fs::remove_all(root_);
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        // Some tests leave the folder unwritable, and its entries could not be deleted then, so
        // the permissions come back first. Errors are dropped, since a failed cleanup should not
        // fail the test.
        std::error_code ignored;
        fs::permissions(folder_, fs::perms::owner_all, ignored);
        fs::remove_all(root_, ignored);
    }

    // Directory iteration has no fixed order; a set lets tests compare the whole contents with one
    // equality. The folder must exist, or the iterator throws.
    std::set<std::string> entries(const fs::path& folder) const
    {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.insert(utf8(entry.path().filename()));
        return names;
    }
    // What is beside the file other than itself and its lock: the temporary files left.
    std::size_t leftBeside(const fs::path& file) const
    {
        // For "control.ini" the names taken out are "control.ini" and ".control.ini.lock". Erasing
        // a name that is absent does nothing, so the count also holds when no lock file was made.
        // Anything else counts, folders included, so tests using this plant nothing more there.
        std::set<std::string> names = entries(file.parent_path());
        names.erase(utf8(file.filename()));
        names.erase("." + utf8(file.filename()) + ".lock");
        return names.size();
    }

    fs::path root_;
    fs::path folder_;
};

// ---- Reading ----

struct ReadCase {
    const char* name;
    bool (*plant)(const fs::path& file); // false: the system cannot make it here
    ReadOutcome outcome;
    // The default lets rows with another outcome leave it out; the test does not look at the text
    // for those.
    std::string text{}; // for Read
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

// The limit is inclusive: the 64 bytes of "every_byte_value", values 0 to 63, are read whole,
// while 65 bytes are TooLarge. A link to nothing counts as Missing, like no file at all, whereas a
// folder, a FIFO or a device is Failed. The last two also guard against hanging: opening a FIFO
// for reading can block until a writer comes, and /dev/zero never ends.
const ReadCase readCases[] = {
    {"missing", [](const fs::path&) { return true; }, ReadOutcome::Missing},
    {"empty", [](const fs::path& f) { return writeBytes(f, ""), true; }, ReadOutcome::Read, ""},
    {"every_byte_value", [](const fs::path& f) { return writeBytes(f, everyByte().substr(0, limit)), true; },
     ReadOutcome::Read, everyByte().substr(0, limit)},
    {"one_byte_over_the_limit", [](const fs::path& f) { return writeBytes(f, std::string(limit + 1, 'x')), true; },
     ReadOutcome::TooLarge},
    {"far_over_the_limit", [](const fs::path& f) { return writeBytes(f, std::string(300000, 'x')), true; },
     ReadOutcome::TooLarge},
    {"folder", [](const fs::path& f) { return fs::create_directory(f); }, ReadOutcome::Failed},
    {"link_to_a_file",
     [](const fs::path& f) { return writeBytes(f.parent_path() / "real", "[S]\r\n"), makeLink("real", f); },
     ReadOutcome::Read, "[S]\r\n"},
    {"link_to_nothing", [](const fs::path& f) { return makeLink("nothing-here", f); }, ReadOutcome::Missing},
    {"fifo_without_a_writer", makeFifo, ReadOutcome::Failed},
    {"link_to_an_endless_device", linkToADevice, ReadOutcome::Failed},
};

// Storage is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class Reads : public Storage, public testing::WithParamInterface<ReadCase> { };

TEST_P(Reads, GiveTheWholeFileOrSayWhyNot)
{
    const ReadCase& c = GetParam();
    const fs::path file = folder_ / "control.ini";
    if (!c.plant(file))
        GTEST_SKIP() << "this system cannot make " << c.name;
    // Old content in the output shows whether a read replaces it. For the empty file the result
    // must be "", which an implementation that appends, or that leaves the string alone when there
    // are no bytes, would not give.
    std::string text = "left from before";
    ReadOutcome outcome = readFile(utf8(file), limit, text);
    EXPECT_EQ(outcome, c.outcome);
    if (c.outcome == ReadOutcome::Read) {
        EXPECT_EQ(text, c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Reads, testing::ValuesIn(readCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Storage, ReadOfAnUnreadableFileFails)
{
    writeBytes(folder_ / "control.ini", "[S]\n");
    // Root can read a file whatever its permission bits say, so the read below has to run without
    // privilege for this to matter.
    fs::permissions(folder_ / "control.ini", fs::perms::none);
    asUnprivilegedUser([&] {
        std::string text;
        EXPECT_EQ(readFile(utf8(folder_ / "control.ini"), limit, text), ReadOutcome::Failed);
    });
}

TEST_F(Storage, EmptyPathsFailAndTouchNothing)
{
    std::string text;
    EXPECT_EQ(readFile("", limit, text), ReadOutcome::Failed);
    EXPECT_EQ(lockFile("", LockMode::Exclusive, 0ms).result, LockResult::Unusable);
    LockAttempt replacing = lockForReplacement("", 0ms);
    EXPECT_EQ(replacing.result, LockResult::Unusable);
    EXPECT_FALSE(replacing.lock.held());
    // A lock that is really held, so the refusal on the next lines cannot come from having no lock
    // at all.
    LockAttempt held = lockFile(utf8(folder_ / "held.lock"), LockMode::Exclusive, 0ms);
    ASSERT_EQ(held.result, LockResult::Taken);
    EXPECT_FALSE(replaceFile(held.lock, "", "[S]\n"));
}

// ---- Locks ----

struct UnusableLockCase {
    const char* name;
    bool (*plant)(const fs::path& lockFile); // false: the system cannot make it here
};

void PrintTo(const UnusableLockCase& c, std::ostream* out) { *out << c.name; }

// The link targets are relative, so they resolve inside the test's folder. The test looks for
// "victim" and "made-through-the-link" by name afterwards, so a rename here must be made there
// too.
const UnusableLockCase unusableLockCases[] = {
    {"link_to_a_file",
     [](const fs::path& f) { return writeBytes(f.parent_path() / "victim", "keep"), makeLink("victim", f); }},
    {"link_to_nothing", [](const fs::path& f) { return makeLink("made-through-the-link", f); }},
    {"folder", [](const fs::path& f) { return fs::create_directory(f); }},
    {"fifo", makeFifo},
    {"another_users_file", ownedByAnother},
};

class UnusableLocks : public Storage, public testing::WithParamInterface<UnusableLockCase> { };

TEST_P(UnusableLocks, AreRefusedAndNothingIsMadeThroughThem)
{
    const UnusableLockCase& c = GetParam();
    const fs::path lock = folder_ / "ossivant.lock";
    if (!c.plant(lock))
        GTEST_SKIP() << "this system cannot make " << c.name;
    // Both modes are tried on the same planted entry, so the first refusal must not have replaced
    // or removed it in a way that lets the second succeed.
    for (LockMode mode : {LockMode::Exclusive, LockMode::Shared}) {
        LockAttempt attempt = lockFile(utf8(lock), mode, 0ms);
        EXPECT_EQ(attempt.result, LockResult::Unusable);
        EXPECT_FALSE(attempt.lock.held());
        EXPECT_FALSE(attempt.reason.empty()) << "says why";
    }
    // Opening a dangling link with a plain create flag makes the file it points to. This would
    // show that the lock followed the link.
    EXPECT_FALSE(fs::exists(folder_ / "made-through-the-link"));
    // Only the row that links to a file plants this one. Unchanged content shows that it was
    // neither truncated nor written through the link.
    if (fs::exists(folder_ / "victim")) {
        EXPECT_EQ(readBytes(folder_ / "victim"), "keep");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, UnusableLocks, testing::ValuesIn(unusableLockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Storage, LockInAFolderThatCannotBeWrittenIsUnusable)
{
    // Read and search without write, for the owner and for others, because the body may run as
    // another user than the folder's owner. The folder can still be reached, so what fails is
    // creating the lock file.
    fs::permissions(folder_,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    asUnprivilegedUser([&] {
        EXPECT_EQ(lockFile(utf8(folder_ / "ossivant.lock"), LockMode::Exclusive, 0ms).result, LockResult::Unusable);
        // The replacement lock lives beside its file, so it fails in this folder for the same
        // reason.
        EXPECT_EQ(lockForReplacement(utf8(folder_ / "control.ini"), 0ms).result, LockResult::Unusable);
    });
}

TEST_F(Storage, LockFileIsMadeWithItsFoldersForItsOwnerAlone)
{
    const fs::path lock = folder_ / "a" / "b" / "ossivant.lock";
    // Declared outside the lambda so that the lock outlives it and is still held when the file is
    // inspected.
    LockAttempt attempt;
    fs::perms made = permissionsOfNew(lock, [&] { attempt = lockFile(utf8(lock), LockMode::Exclusive, 0ms); });
    ASSERT_EQ(attempt.result, LockResult::Taken);
    EXPECT_TRUE(attempt.lock.held());
    EXPECT_TRUE(fs::is_regular_file(lock));
    EXPECT_EQ(fs::file_size(lock), 0u);
#if defined(__unix__)
    EXPECT_EQ(made, fs::perms::owner_read | fs::perms::owner_write);
#else
    (void)made;
#endif
}

struct ConflictCase {
    const char* name;
    LockMode first;
    LockMode second;
    LockResult result;
};

void PrintTo(const ConflictCase& c, std::ostream* out) { *out << c.name; }

// Only two shared locks go together. Both requests come from this one process, so locks that
// belong to a process rather than to their holder would grant the second request and fail the
// first three rows.
const ConflictCase conflictCases[] = {
    {"exclusive_then_exclusive", LockMode::Exclusive, LockMode::Exclusive, LockResult::HeldElsewhere},
    {"exclusive_then_shared", LockMode::Exclusive, LockMode::Shared, LockResult::HeldElsewhere},
    {"shared_then_exclusive", LockMode::Shared, LockMode::Exclusive, LockResult::HeldElsewhere},
    {"shared_then_shared", LockMode::Shared, LockMode::Shared, LockResult::Taken},
};

class LockConflicts : public Storage, public testing::WithParamInterface<ConflictCase> { };

TEST_P(LockConflicts, HoldUntilTheHolderLetsGo)
{
    const ConflictCase& c = GetParam();
    const std::string path = utf8(folder_ / "ossivant.lock");
    LockAttempt first = lockFile(path, c.first, 0ms);
    ASSERT_EQ(first.result, LockResult::Taken);
    // Moving must leave the source empty and keep the file locked throughout; otherwise the second
    // request would succeed in the rows that expect a refusal.
    FileLock moved = std::move(first.lock); // the lock goes with its holder
    EXPECT_FALSE(first.lock.held());
    // The short wait covers the path that retries and gives up: the holder does not let go
    // meanwhile, so a conflict must still end as HeldElsewhere.
    LockAttempt second = lockFile(path, c.second, 20ms);
    EXPECT_EQ(second.result, c.result);
    EXPECT_EQ(second.lock.held(), c.result == LockResult::Taken);
    // Lets go of the second lock, held in the shared row, then of the first by assigning an empty
    // FileLock over it. After that nobody holds the path and the request below needs no wait.
    second = {};
    moved = FileLock();
    LockAttempt after = lockFile(path, c.second, 0ms);
    EXPECT_EQ(after.result, LockResult::Taken) << "released with its holder";
    // The lock in "after" is still held here, so this shows that a lock on one path does not block
    // another path in the same folder.
    EXPECT_EQ(lockFile(utf8(folder_ / "other.lock"), c.first, 0ms).result, LockResult::Taken)
        << "locks of other files do not meet";
}

INSTANTIATE_TEST_SUITE_P(Table, LockConflicts, testing::ValuesIn(conflictCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Storage, WaitingLockIsTakenOnceTheHolderLetsGo)
{
    const std::string path = utf8(folder_ / "ossivant.lock");
    LockAttempt first = lockFile(path, LockMode::Exclusive, 0ms);
    ASSERT_EQ(first.result, LockResult::Taken);
    // The lock moves into the thread's closure, which is mutable so that the body can assign over
    // it. That assignment is what releases the lock, about 20 ms after the thread starts.
    std::thread holder([lock = std::move(first.lock)]() mutable {
        std::this_thread::sleep_for(20ms);
        lock = FileLock();
    });
    // Ten seconds is only the upper bound for a slow machine; the call should return soon after
    // the release. If this thread starts late and finds the lock free already, the result is the
    // same.
    LockAttempt waited = lockFile(path, LockMode::Exclusive, 10s);
    // Joined before the check, because destroying a thread that is still joinable ends the
    // program.
    holder.join();
    EXPECT_EQ(waited.result, LockResult::Taken);
}

// ---- Atomic replacement ----

struct ReplacementLockCase {
    const char* name;
    bool (*plant)(const fs::path& file); // false: the system cannot make it here
    LockResult result;
    const char* lockBeside; // where the lock file is made, relative to the folder; null: nowhere
};

void PrintTo(const ReplacementLockCase& c, std::ostream* out) { *out << c.name; }

const ReplacementLockCase replacementLockCases[] = {
    {"regular_file", [](const fs::path& f) { return writeBytes(f, "[S]\n"), true; }, LockResult::Taken,
     ".control.ini.lock"},
    {"missing_file_in_a_missing_folder", [](const fs::path&) { return true; }, LockResult::Taken, ".control.ini.lock"},
    {"link_to_a_file_elsewhere",
     [](const fs::path& f) {
         fs::create_directories(f.parent_path() / "dotfiles");
         writeBytes(f.parent_path() / "dotfiles" / "mine.ini", "[S]\n");
         return makeLink("dotfiles/mine.ini", f);
     },
     LockResult::Taken, "dotfiles/.mine.ini.lock"},
    {"folder", [](const fs::path& f) { return fs::create_directory(f); }, LockResult::Unusable, nullptr},
    {"fifo", makeFifo, LockResult::Unusable, nullptr},
    {"link_to_a_device", linkToADevice, LockResult::Unusable, nullptr},
};

class ReplacementLocks : public Storage, public testing::WithParamInterface<ReplacementLockCase> { };

TEST_P(ReplacementLocks, SitBesideTheFileThatIsReplaced)
{
    const ReplacementLockCase& c = GetParam();
    // This row is picked out by its name, so renaming it in the table means renaming it here. Its
    // folder "new" is deliberately not created, since making it is the seam's part, and its
    // planting function is not called.
    const bool nested = std::string(c.name) == "missing_file_in_a_missing_folder";
    const fs::path folder = nested ? folder_ / "new" : folder_;
    const fs::path file = folder / "control.ini";
    if (!nested && !c.plant(file))
        GTEST_SKIP() << "this system cannot make " << c.name;
    // Taken after planting, so the planted entry is in it and any difference later comes from the
    // lock call.
    std::set<std::string> before = entries(folder_);
    LockAttempt attempt = lockForReplacement(utf8(file), 0ms);
    EXPECT_EQ(attempt.result, c.result);
    EXPECT_EQ(attempt.lock.held(), c.result == LockResult::Taken);
    if (c.lockBeside) {
        EXPECT_TRUE(fs::is_regular_file(folder / c.lockBeside));
    } else {
        EXPECT_EQ(entries(folder_), before) << "no lock file beside what cannot be replaced";
    }
    // For the row that links to /dev/zero, a lock placed beside the link's target would land in
    // /dev.
    EXPECT_FALSE(fs::exists("/dev/.zero.lock"));
    if (c.result == LockResult::Taken) {
        // The first attempt is still in scope and holding, so the second must be refused even
        // though it comes from the same process.
        EXPECT_EQ(lockForReplacement(utf8(file), 0ms).result, LockResult::HeldElsewhere) << "one writer at a time";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ReplacementLocks, testing::ValuesIn(replacementLockCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Replacements : public Storage {
protected:
    // Replaces the file under its own lock, as a writer does.
    bool replace(const fs::path& file, std::string_view text, Interruption interruption = Interruption::None)
    {
        // The lock lasts until this function returns, so one test can call replace several times
        // in a row. False means either that the lock was not taken or that the replacement failed;
        // replaceFile is not called without the lock.
        LockAttempt lock = lockForReplacement(utf8(file), 0ms);
        return lock.result == LockResult::Taken && replaceFile(lock.lock, utf8(file), text, interruption);
    }
};

TEST_F(Replacements, NewFileHoldsTheTextAloneForItsOwnerAlone)
{
    const fs::path file = folder_ / "control.ini";
    bool replaced = false;
    // The 256 bytes are more than the read limit above, which plays no part in writing, and they
    // are read back by the plain helper.
    fs::perms made = permissionsOfNew(file, [&] { replaced = replace(file, everyByte()); });
    ASSERT_TRUE(replaced);
    EXPECT_EQ(readBytes(file), everyByte());
    EXPECT_EQ(leftBeside(file), 0u);
#if defined(__unix__)
    EXPECT_EQ(made, fs::perms::owner_read | fs::perms::owner_write);
#else
    (void)made;
#endif
    // A second replacement, now over an existing file and with shorter text: none of the old bytes
    // may remain.
    ASSERT_TRUE(replace(file, ""));
    EXPECT_EQ(readBytes(file), "");
}

TEST_F(Replacements, ReplacedFileKeepsItsPermissions)
{
    const fs::path file = folder_ / "control.ini";
    writeBytes(file, "[S]\nK=0\n");
    // Mode 0640 differs from the 0600 a new file gets, so a replacement that just renames a fresh
    // file into place without copying the mode would be noticed.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // As the system keeps them: Windows has a read-only flag alone.
    const fs::perms chosen = fs::status(file).permissions() & fs::perms::all;
    ASSERT_TRUE(replace(file, "[S]\nK=1\n"));
    EXPECT_EQ(readBytes(file), "[S]\nK=1\n");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, chosen);
}

TEST_F(Replacements, LinkStaysAndTheFileAtItsEndIsReplaced)
{
    fs::create_directories(folder_ / "dotfiles");
    writeBytes(folder_ / "dotfiles" / "mine.ini", "[S]\nK=0\n");
    const fs::path link = folder_ / "control.ini";
    if (!makeLink("dotfiles/mine.ini", link))
        GTEST_SKIP() << "this system cannot make links";
    ASSERT_TRUE(replace(link, "[S]\nK=1\n"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readBytes(folder_ / "dotfiles" / "mine.ini"), "[S]\nK=1\n");
    // Neither a lock nor a temporary file appears beside the link; the writer's files belong in
    // dotfiles, with the target.
    EXPECT_EQ(entries(folder_), (std::set<std::string>{"control.ini", "dotfiles"}));
}

TEST_F(Replacements, CrashBeforeTheRenameLeavesTheOldFileWholeAndOneTemporaryFile)
{
    const fs::path file = folder_ / "control.ini";
    writeBytes(file, "[S]\r\nK=0\r\n");
    // Each attempt writes its own K value, so the content shows which writer got through. Two
    // interruptions in a row check that the temporary files do not pile up, and the second also
    // needs the first one's lock to have been released.
    EXPECT_FALSE(replace(file, "[S]\r\nK=1\r\n", Interruption::BeforeRename));
    EXPECT_FALSE(replace(file, "[S]\r\nK=2\r\n", Interruption::BeforeRename));
    EXPECT_EQ(readBytes(file), "[S]\r\nK=0\r\n");
    EXPECT_EQ(leftBeside(file), 1u) << "every interrupted writer leaves the same one temporary file";
    ASSERT_TRUE(replace(file, "[S]\r\nK=3\r\n"));
    EXPECT_EQ(readBytes(file), "[S]\r\nK=3\r\n");
    EXPECT_EQ(leftBeside(file), 0u) << "the next writer clears what the interrupted ones left";
}

TEST_F(Replacements, TemporaryFilesOfEarlierWritersAreClearedAndOnlyThose)
{
    const fs::path file = folder_ / "control.ini";
    writeBytes(file, "[S]\n");
    // Three forms of leftover name: the bare ".tmp" and two with numbers after it. All begin with
    // a dot, the file's name and ".tmp", while the file planted next carries another file's name
    // and must survive.
    for (const char* left : {".control.ini.tmp", ".control.ini.tmp-4242-1", ".control.ini.tmp-77-3"})
        writeBytes(folder_ / left, "[S]\nK=torn");
    writeBytes(folder_ / ".other.ini.tmp-4242-1", "not ours to clear");
    ASSERT_TRUE(replace(file, "[S]\nK=1\n"));
    // Comparing the whole set also shows that the lock file stays after its lock is released.
    EXPECT_EQ(entries(folder_), (std::set<std::string>{"control.ini", ".control.ini.lock", ".other.ini.tmp-4242-1"}));
}

TEST_F(Replacements, WithoutTheLockNothingIsReplaced)
{
    const fs::path file = folder_ / "control.ini";
    writeBytes(file, "[S]\n");
    EXPECT_FALSE(replaceFile(FileLock(), utf8(file), "[T]\n"));
    EXPECT_EQ(readBytes(file), "[S]\n");
    // No lock file and no temporary file either: the refusal comes before anything is written to
    // the folder.
    EXPECT_EQ(entries(folder_), std::set<std::string>{"control.ini"});
}

TEST_F(Replacements, FailedReplacementLeavesTheOldFile)
{
    const fs::path file = folder_ / "control.ini";
    writeBytes(file, "[S]\nK=0\n");
    // The lock is taken while the folder can still be written. Taken afterwards it would fail by
    // itself, and the test would never reach a failing replacement.
    LockAttempt lock = lockForReplacement(utf8(file), 0ms);
    ASSERT_EQ(lock.result, LockResult::Taken);
    fs::permissions(folder_,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    asUnprivilegedUser([&] {
        EXPECT_FALSE(replaceFile(lock.lock, utf8(file), "[S]\nK=1\n"));
        EXPECT_EQ(readBytes(file), "[S]\nK=0\n");
    });
}

} // namespace
