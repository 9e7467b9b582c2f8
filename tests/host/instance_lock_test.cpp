// The instance lock: one holder at a time, released with its holder, and safe on odd files.
#include "host/instance_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

using namespace platform::host;

namespace {

// Each test gets a folder named after the process id, so runs side by side stay apart. SetUp
// leaves both levels missing, so a test that needs the folder must make it or have acquire make
// it.
class InstanceLockTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder =
            std::filesystem::temp_directory_path() / ("ossivant-lock-test-" + std::to_string(::getpid())) / "nested";
        std::filesystem::remove_all(folder.parent_path());
    }
    void TearDown() override { std::filesystem::remove_all(folder.parent_path()); }
    std::filesystem::path folder;
};

} // namespace

TEST_F(InstanceLockTest, OneHolderAtATime)
{
    std::string path = instanceLockPath(folder.string());
    EXPECT_FALSE(InstanceLock::heldElsewhere(path));
    {
        InstanceLock first;
        ASSERT_TRUE(first.acquire(path)); // creates the folders
        // The holder lives in this same process, so a second lock object is refused just as
        // another process would be.
        EXPECT_TRUE(InstanceLock::heldElsewhere(path));
        InstanceLock second;
        EXPECT_FALSE(second.acquire(path));
    }
    // The end of the scope destroyed both objects; the lock goes with its holder, without a call
    // to release it.
    EXPECT_FALSE(InstanceLock::heldElsewhere(path));
    InstanceLock again;
    EXPECT_TRUE(again.acquire(path));
}

TEST_F(InstanceLockTest, LocksInOtherFoldersDoNotMeet)
{
    InstanceLock first;
    ASSERT_TRUE(first.acquire(instanceLockPath((folder / "a").string())));
    EXPECT_FALSE(InstanceLock::heldElsewhere(instanceLockPath((folder / "b").string())));
}

TEST_F(InstanceLockTest, PlantedLinkIsNotFollowed)
{
    std::filesystem::create_directories(folder);
    auto victim = folder / "victim";
    std::ofstream(victim) << "keep";
    // The link must bear the name that instanceLockPath gives within the folder; under another
    // name acquire would not meet it and the test would prove nothing.
    std::filesystem::create_symlink(victim, folder / "ossivant.lock");
    InstanceLock lock;
    EXPECT_TRUE(lock.acquire(instanceLockPath(folder.string()))); // not held: the saver runs
    std::ifstream in(victim);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "keep");
}
