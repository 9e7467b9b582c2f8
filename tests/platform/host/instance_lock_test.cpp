// The instance lock: one holder at a time, released with its holder, never given up by a saver
// for a probe's moment, created for its owner only, and never used through a link, a folder or
// another user's file.
#include "host/instance_lock.h"
#include "platform/support/unprivileged.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace platform::host;
namespace fs = std::filesystem;

namespace {

// Gives each test a lock folder that does not exist yet, and clears it away afterwards whatever
// state the test left it in.
class InstanceLockTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running side by side apart. With the extra level, two
        // folders are missing, and acquiring the lock has to create both.
        folder = fs::temp_directory_path() / ("ossivant-lock-test-" + std::to_string(::getpid())) / "nested";
        fs::remove_all(folder.parent_path());
    }
    void TearDown() override
    {
        // Write permission has to come back before the removal, since the read-only case takes it
        // away and the folder's entries could not be deleted without it. The error code keeps a
        // folder that was never made from throwing here.
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, ignored);
        fs::remove_all(folder.parent_path());
    }
    fs::path folder;
};

struct UnusableCase {
    const char* name;
    void (*plant)(const fs::path& folder); // makes the folder and something odd at ossivant.lock
    const char* reason;
    // Set where the case rests on permission bits, which do not stop root: the body then runs
    // through asUnprivileged.
    bool unprivileged = false;
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const UnusableCase& c, std::ostream* out) { *out << c.name; }

const UnusableCase unusableCases[] = {
    {"planted_link",
     [](const fs::path& f) {
         fs::create_directories(f);
         // The test reads this word back afterwards, so opening the lock through the link and
         // truncating or writing its target would show.
         std::ofstream(f / "victim") << "keep";
         fs::create_symlink(f / "victim", f / "ossivant.lock");
     },
     "symbolic link"},
    {"dangling_link",
     [](const fs::path& f) {
         fs::create_directories(f);
         // The target does not exist. An open that follows links and creates files would make it,
         // which the test checks for by this name.
         fs::create_symlink(f / "made-through-the-link", f / "ossivant.lock");
     },
     "symbolic link"},
    {"folder", [](const fs::path& f) { fs::create_directories(f / "ossivant.lock"); }, "directory"},
    {"another_users_file",
     [](const fs::path& f) {
         fs::create_directories(f);
         std::ofstream(f / "ossivant.lock") << "";
         // Only root can give a file away; for other users the test is skipped before this runs.
         if (::geteuid() == 0) {
             ASSERT_EQ(::chown((f / "ossivant.lock").c_str(), 65534, 65534), 0);
         }
     },
     "another user"},
    {"read_only_folder",
     [](const fs::path& f) {
         fs::create_directories(f);
         // The folder can still be listed and entered, but no lock file can be created in it.
         fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec);
     },
     "Permission denied", true},
};

// Takes the parameter interface alone, because the fixture already derives from testing::Test and
// TestWithParam would bring in a second copy of that base.
class UnusableLocks : public InstanceLockTest, public testing::WithParamInterface<UnusableCase> { };

} // namespace

TEST_F(InstanceLockTest, OneHolderAtATimeInAFileOnlyItsOwnerMayWrite)
{
    std::string path = instanceLockPath(folder.string());
    EXPECT_FALSE(InstanceLock::heldElsewhere(path));
    {
        // With an empty umask nothing is masked out, so the owner-only mode checked below must
        // come from the lock itself. The umask belongs to the whole process and is put back right
        // after.
        mode_t saved = ::umask(0);
        InstanceLock first;
        LockAttempt taken = first.acquire(path); // creates the folders
        ::umask(saved);
        ASSERT_EQ(taken.result, LockResult::Taken);
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        // The probe and the second lock run in the same process as the holder and must still find
        // the lock held; the tests below depend on this too.
        EXPECT_TRUE(InstanceLock::heldElsewhere(path));
        InstanceLock second;
        LockAttempt lost = second.acquire(path);
        EXPECT_EQ(lost.result, LockResult::HeldElsewhere);
        EXPECT_NE(lost.reason.find(path), std::string::npos) << lost.reason;
    }
    EXPECT_FALSE(InstanceLock::heldElsewhere(path));
    InstanceLock again;
    EXPECT_EQ(again.acquire(path).result, LockResult::Taken);
}

TEST_F(InstanceLockTest, AStartingSaverWaitsOutAnotherHoldersMoment)
{
    std::string path = instanceLockPath(folder.string());
    auto moment = platform::storage::lockFile(path, platform::storage::LockMode::Exclusive, std::chrono::seconds(0));
    ASSERT_EQ(moment.result, LockResult::Taken);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        moment.lock = {};
    });
    InstanceLock saver;
    LockAttempt attempt = saver.acquire(path);
    // Joined before the check, as destroying a thread that is still joinable would end the
    // program.
    release.join();
    EXPECT_EQ(attempt.result, LockResult::Taken) << attempt.reason;
}

// A configuration dialog probes while a saver starts: the saver always runs, and every probe
// made while it holds the lock finds it.
TEST_F(InstanceLockTest, ProbesBesideStartingSaversNeverMakeThemGiveUp)
{
    std::string path = instanceLockPath(folder.string());
    std::atomic<bool> done = false;
    std::thread prober([&] {
        while (!done) {
            // The answer does not matter here; the probe is only there to get in the savers' way.
            InstanceLock::heldElsewhere(path);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    constexpr int rounds = 300;
    int gaveUp = 0, unseen = 0;
    for (int round = 0; round < rounds; ++round) {
        InstanceLock saver;
        // The comparison is made before the addition, so each round adds 0 or 1. The saver is
        // destroyed at the end of its round, which leaves only the prober to compete with the next
        // one.
        gaveUp += saver.acquire(path).result != LockResult::Taken;
        unseen += !InstanceLock::heldElsewhere(path);
    }
    done = true;
    prober.join();
    EXPECT_EQ(gaveUp, 0) << "of " << rounds << " savers";
    EXPECT_EQ(unseen, 0) << "of " << rounds << " probes";
}

TEST_F(InstanceLockTest, LocksInOtherFoldersDoNotMeet)
{
    InstanceLock first;
    ASSERT_EQ(first.acquire(instanceLockPath((folder / "a").string())).result, LockResult::Taken);
    EXPECT_FALSE(InstanceLock::heldElsewhere(instanceLockPath((folder / "b").string())));
}

TEST_P(UnusableLocks, SayWhyAndTouchNothing)
{
    const UnusableCase& c = GetParam();
    if (std::string(c.name) == "another_users_file" && ::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file of another user";
    // Kept in a lambda so that the planting and the checks run under the same user, whichever way
    // it is called below.
    auto body = [&] {
        c.plant(folder);
        InstanceLock lock;
        LockAttempt attempt = lock.acquire(instanceLockPath(folder.string()));
        EXPECT_EQ(attempt.result, LockResult::Unusable);
        EXPECT_NE(attempt.reason.find(c.reason), std::string::npos) << attempt.reason;
        EXPECT_FALSE(InstanceLock::heldElsewhere(instanceLockPath(folder.string()))) << "the saver runs";
        EXPECT_FALSE(fs::exists(folder / "made-through-the-link"));
        if (fs::exists(folder / "victim")) {
            std::ifstream in(folder / "victim");
            std::string text;
            in >> text;
            EXPECT_EQ(text, "keep");
        }
    };
    if (c.unprivileged)
        testsupport::asUnprivileged(body);
    else
        body();
}

INSTANTIATE_TEST_SUITE_P(Table, UnusableLocks, testing::ValuesIn(unusableCases),
                         [](const auto& info) { return std::string(info.param.name); });
