#include "core/handle_table.h"
#include "host/host.h"

#include <gtest/gtest.h>

#include <vector>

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
    EXPECT_NE(first, second);
}

// An object that frees another handle of the same table as it is destroyed.
struct Owner : Object {
    Owner(HandleTable& table, WORD owned) : table(table), owned(owned) { }
    ~Owner() override { table.remove(owned, ObjectKind::Region); }
    HandleTable& table;
    WORD owned;
};

// Round-robin values over the whole 16-bit range: a program that keeps a few objects and makes
// and frees many more holds the pages of the few and of the last made, never all of them; a
// full table refuses; freed values come back only after the walk has gone round.
TEST(HandleTable, HoldsOnlyThePagesInUseAndRefusesWhenFull)
{
    HandleTable table;
    int destroyed = 0;
    WORD kept = table.add(ObjectKind::Font, std::make_unique<Probe>(&destroyed));
    for (int made = 0; made < 200000; ++made) {
        WORD value = table.add(ObjectKind::Brush, std::make_unique<Probe>(&destroyed));
        ASSERT_NE(value, 0);
        ASSERT_NE(value, kept);
        ASSERT_TRUE(table.remove(value, ObjectKind::Brush));
        ASSERT_LE(table.pagesHeld(), 2u);
    }
    EXPECT_NE(table.find(kept, ObjectKind::Font), nullptr);

    std::vector<WORD> values;
    while (WORD value = table.add(ObjectKind::Region, std::make_unique<Probe>(&destroyed)))
        values.push_back(value);
    EXPECT_EQ(values.size(), 0xFFFFu - 1); // every value but 0 and the kept one
    EXPECT_EQ(table.pagesHeld(), 256u);
    // The last region of its page, freed by the object that owns it as that object goes.
    WORD last = values.back();
    ASSERT_TRUE(table.remove(values.front(), ObjectKind::Region));
    WORD owner = table.add(ObjectKind::DC, std::make_unique<Owner>(table, last));
    ASSERT_EQ(owner, values.front());
    for (WORD value : values)
        if (value / 256 == last / 256 && value != last && value != owner) {
            ASSERT_TRUE(table.remove(value, ObjectKind::Region));
        }
    EXPECT_EQ(table.pagesHeld(), 256u);
    EXPECT_TRUE(table.remove(owner, ObjectKind::DC));
    EXPECT_EQ(table.find(last, ObjectKind::Region), nullptr);
    EXPECT_EQ(table.pagesHeld(), 255u);
}

TEST(HandleTable, PermanentObjectsAreNeitherCountedNorFreed)
{
    HandleTable table;
    int destroyed = 0;
    WORD stock = table.addPermanent(ObjectKind::Brush, std::make_unique<Probe>(&destroyed));
    EXPECT_EQ(table.live(ObjectKind::Brush), 0);
    EXPECT_FALSE(table.remove(stock, ObjectKind::Brush));
    EXPECT_TRUE(table.isPermanent(stock));
    EXPECT_EQ(destroyed, 0);
}

TEST(Faults, NthCreationOfAKindFails)
{
    clearFaults();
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
