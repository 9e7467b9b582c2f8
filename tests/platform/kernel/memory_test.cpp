// Global memory handles and procedure instances: counted objects with lock counts, refused
// when stale, and creations that can be made to fail.
#include "host/host.h"
#include "platform/kernel.h"

#include <gtest/gtest.h>

namespace {

using platform::ObjectKind;

// Allocates, locks and frees global blocks and procedure instances through the Windows calls, and
// watches the layer's count of live objects around them. Tests that make a creation fail clear the
// injected faults before and after, so that none reaches another test.
TEST(GlobalMemory, MoveableBlockCountsLocks)
{
    int before = platform::liveObjects(ObjectKind::Global);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 40);
    ASSERT_TRUE(block);
    EXPECT_EQ(platform::liveObjects(ObjectKind::Global), before + 1);
    EXPECT_EQ(GlobalSize(block), 40u);
    auto* first = static_cast<unsigned char*>(GlobalLock(block));
    auto* second = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // The flags do not ask for zeroed memory, yet the layer is expected to give zeros.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(first[i], 0) << i;
    // Two locks are open: the first unlock leaves one and returns true, the second reaches zero
    // and returns false.
    EXPECT_TRUE(GlobalUnlock(block));  // still locked once
    EXPECT_FALSE(GlobalUnlock(block)); // now unlocked
    EXPECT_FALSE(GlobalUnlock(block)); // was not locked
    EXPECT_EQ(GlobalFree(block), HGLOBAL());
    EXPECT_EQ(platform::liveObjects(ObjectKind::Global), before);
}

TEST(GlobalMemory, StaleAndWrongHandlesAreRefused)
{
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, 8);
    ASSERT_EQ(GlobalFree(block), HGLOBAL());
    // Freeing returns null on success and the handle itself on failure, so a second free must give
    // the handle back.
    EXPECT_EQ(GlobalFree(block), block);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GlobalSize(block), 0u);
    // A null handle also gives null, the same value as a successful free.
    EXPECT_EQ(GlobalFree(HGLOBAL()), HGLOBAL());
    EXPECT_EQ(GlobalLock(HGLOBAL()), nullptr);
}

TEST(GlobalMemory, EmptyAndOversizedBlocks)
{
    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    // A block of size 0 is a real object with a handle to free, but it has no memory, so locking
    // it gives null.
    ASSERT_TRUE(empty);
    EXPECT_EQ(GlobalLock(empty), nullptr);
    GlobalFree(empty);
    // 0x1000000 is 16777216 bytes, and the request must give a null handle.
    EXPECT_FALSE(GlobalAlloc(GMEM_MOVEABLE, 0x1000000));
}

TEST(GlobalMemory, CreationCanBeMadeToFail)
{
    platform::clearFaults();
    // The number counts creations from here on: the first allocation succeeds and the second gives
    // null.
    platform::failCreation(ObjectKind::Global, 2);
    HGLOBAL first = GlobalAlloc(GHND, 4);
    HGLOBAL second = GlobalAlloc(GHND, 4);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    GlobalFree(first);
    platform::clearFaults();
}

LRESULT probeProcedure(int, WPARAM, LPARAM) { return 7; }

TEST(ProcInstances, AreCountedUntilFreed)
{
    using Probe = LRESULT (*)(int, WPARAM, LPARAM);
    int before = platform::liveObjects(ObjectKind::ProcInstance);
    Probe first = MakeProcInstance(probeProcedure, HINSTANCE(1));
    // The same procedure again, yet each call counts as an instance of its own, hence before + 2
    // below.
    Probe second = MakeProcInstance(&probeProcedure, HINSTANCE(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first(0, 0, 0), 7);
    EXPECT_EQ(platform::liveObjects(ObjectKind::ProcInstance), before + 2);
    FreeProcInstance(first);
    FreeProcInstance(second);
    FreeProcInstance(second); // a third free finds nothing left
    EXPECT_EQ(platform::liveObjects(ObjectKind::ProcInstance), before);
}

TEST(ProcInstances, CreationCanFail)
{
    platform::clearFaults();
    platform::failCreation(ObjectKind::ProcInstance, 1);
    EXPECT_EQ(MakeProcInstance(probeProcedure, HINSTANCE(1)), nullptr);
    // Compares with 0 and not with an earlier count, so tests that run before this one must free
    // all their instances.
    EXPECT_EQ(platform::liveObjects(ObjectKind::ProcInstance), 0);
    platform::clearFaults();
}

} // namespace
