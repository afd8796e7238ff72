// The handle tables that USER, GDI and KERNEL share: handles of slots not yet made, slots made as
// they are first handed out, reuse and refusal across the whole table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/handle_table.h"

namespace platform {
namespace {

using Table = HandleTable<std::string>;

// The handle a table of this kind would give to `slot` in `generation`.
uint16_t Forged(int slot, int generation) {
    return static_cast<uint16_t>((static_cast<int>(HandleKind::Menu) << 13) | (slot << 5) | generation);
}

TEST(HandleTable, RefusesHandlesOfSlotsNotYetMade) {
    Table t(HandleKind::Menu);
    uint16_t first = t.Add("first");
    ASSERT_NE(first, 0);
    for (int slot : {1, 2, 200, 255}) {
        uint16_t h = Forged(slot, 0);
        EXPECT_FALSE(t.Contains(h)) << slot;
        EXPECT_EQ(t.Get(h), nullptr) << slot;
        EXPECT_FALSE(t.Remove(h)) << slot;
    }
    EXPECT_EQ(*t.Get(first), "first");
    EXPECT_EQ(t.Count(), 1u);
}

TEST(HandleTable, FillsEverySlotThenReusesTheOldestFreed) {
    Table t(HandleKind::Menu);
    std::vector<uint16_t> handles;
    for (int i = 0; i < Table::kSlots; ++i) {
        uint16_t h = t.Add(std::to_string(i));
        ASSERT_NE(h, 0) << i;
        handles.push_back(h);
    }
    EXPECT_TRUE(t.Full());
    EXPECT_EQ(t.Add("one too many"), 0);
    for (int i = 0; i < Table::kSlots; ++i) ASSERT_EQ(*t.Get(handles[i]), std::to_string(i)) << i;

    ASSERT_TRUE(t.Remove(handles[7]));
    ASSERT_TRUE(t.Remove(handles[3]));
    uint16_t again = t.Add("again");
    EXPECT_EQ(again, Forged(7, 1)) << "the slot freed first, in its next generation";
    EXPECT_EQ(t.Get(handles[7]), nullptr) << "the old handle stays refused";
    EXPECT_EQ(*t.Get(again), "again");
    EXPECT_EQ(t.Add("and"), Forged(3, 1));
    EXPECT_EQ(t.Count(), static_cast<size_t>(Table::kSlots));
}

}  // namespace
}  // namespace platform
