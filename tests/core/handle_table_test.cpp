/*
 * Checks the table that owns objects behind WORD handles, and the switches that make creations
 * fail or resources seem missing. Each table test fills a table of its own with Probe objects,
 * whose destructor raises a counter, so the test sees when the table frees one. The switches
 * belong to no table and stay set until clearFaults(), so the tests that use them end with it.
 */
#include "core/handle_table.h"
#include "platform/faults.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct Probe : Object {
    explicit Probe(int* destroyed) : destroyed(destroyed) { }
    ~Probe() override { ++*destroyed; }
    int* destroyed;
};

TEST(HandleTable, RefusesStaleAndWrongKindHandles)
{
    HandleTable table;
    int destroyed = 0;
    WORD value = table.add(ObjectKind::Bitmap, std::make_unique<Probe>(&destroyed));
    ASSERT_NE(value, 0);
    EXPECT_NE(table.find(value, ObjectKind::Bitmap), nullptr);
    EXPECT_EQ(table.find(value, ObjectKind::Brush), nullptr);
    // A remove with the wrong kind must free nothing, which the live count of 1 shows.
    EXPECT_FALSE(table.remove(value, ObjectKind::Region));
    EXPECT_EQ(table.live(ObjectKind::Bitmap), 1);
    EXPECT_TRUE(table.remove(value, ObjectKind::Bitmap));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(table.find(value, ObjectKind::Bitmap), nullptr);
    EXPECT_FALSE(table.remove(value, ObjectKind::Bitmap));
    EXPECT_EQ(table.live(ObjectKind::Bitmap), 0);
    EXPECT_EQ(table.find(0, ObjectKind::Bitmap), nullptr);
}

TEST(HandleTable, FreedValueIsNotReusedAtOnce)
{
    HandleTable table;
    int destroyed = 0;
    WORD first = table.add(ObjectKind::Brush, std::make_unique<Probe>(&destroyed));
    table.remove(first, ObjectKind::Brush);
    WORD second = table.add(ObjectKind::Brush, std::make_unique<Probe>(&destroyed));
    // A caller still holding the first value must not reach the second object through it.
    EXPECT_NE(first, second);
}

TEST(HandleTable, PermanentObjectsAreNeitherCountedNorFreed)
{
    HandleTable table;
    int destroyed = 0;
    WORD stock = table.addPermanent(ObjectKind::Brush, std::make_unique<Probe>(&destroyed));
    EXPECT_EQ(table.live(ObjectKind::Brush), 0);
    // The refusal leaves the object in place, so the counter stays at 0.
    EXPECT_FALSE(table.remove(stock, ObjectKind::Brush));
    EXPECT_TRUE(table.isPermanent(stock));
    EXPECT_EQ(destroyed, 0);
}

TEST(Faults, NthCreationOfAKindFails)
{
    clearFaults();
    // Creations are counted per kind: the region in between does not count, the second bitmap
    // fails with 0 and its object is destroyed, and the third succeeds because the fault strikes
    // once.
    ASSERT_TRUE(failCreationFromText("bitmap:2"));
    HandleTable table;
    int destroyed = 0;
    EXPECT_NE(table.add(ObjectKind::Bitmap, std::make_unique<Probe>(&destroyed)), 0);
    EXPECT_NE(table.add(ObjectKind::Region, std::make_unique<Probe>(&destroyed)), 0);
    EXPECT_EQ(table.add(ObjectKind::Bitmap, std::make_unique<Probe>(&destroyed)), 0);
    EXPECT_EQ(destroyed, 1);
    EXPECT_NE(table.add(ObjectKind::Bitmap, std::make_unique<Probe>(&destroyed)), 0);
    clearFaults();
}

TEST(Faults, RejectsMalformedSpecs)
{
    for (const char* bad : {"", "bitmap", "bitmap:", "bitmap:0", "bitmap:-1", "bitmap:2x", "teapot:1"})
        EXPECT_FALSE(failCreationFromText(bad)) << bad;
    // The capital letter shows that case does not matter in the kind. This call does set a fault,
    // which has to be cleared again.
    EXPECT_TRUE(failCreationFromText("Region:1"));
    clearFaults();
}

TEST(Faults, HiddenResourcesMatchWithoutRegardToCase)
{
    clearFaults();
    hideResource("skull01");
    EXPECT_TRUE(resourceHidden("SKULL01"));
    EXPECT_FALSE(resourceHidden("skull02"));
    clearFaults();
    EXPECT_FALSE(resourceHidden("skull01"));
}

} // namespace
} // namespace platform
