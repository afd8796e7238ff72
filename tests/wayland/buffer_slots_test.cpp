// Tests of choosing a frame's buffer: a steady run of frames alternates between the two buffers
// and copies only what each lacks; a busy pair makes the frame wait; a new size reallocates.
#include "driver/wayland/buffer_slots.h"

#include <gtest/gtest.h>

namespace platform::wayland {
namespace {

constexpr Size kSize{93, 18};
constexpr Rect kWhole{0, 0, 93, 18};

TEST(BufferSlots, FirstFramesAllocateAndCopyEverything) {
    BufferSlots slots;
    slots.NoteChange(kWhole);
    BufferSlots::Choice a = slots.Take(kSize);
    EXPECT_EQ(a.slot, 0);
    EXPECT_TRUE(a.reallocate);
    EXPECT_EQ(a.copy.Width(), 93);
    // The first is still the compositor's: the second buffer is made.
    slots.NoteChange({10, 2, 20, 8});
    BufferSlots::Choice b = slots.Take(kSize);
    EXPECT_EQ(b.slot, 1);
    EXPECT_TRUE(b.reallocate);
}

TEST(BufferSlots, SteadyFramesReuseAndCopyWhatEachBufferMissed) {
    BufferSlots slots;
    slots.NoteChange(kWhole);
    slots.Release(slots.Take(kSize).slot);
    // Released at once (as a compositor that copies does): the same buffer again, with the tick's
    // change alone.
    slots.NoteChange({60, 4, 70, 12});
    BufferSlots::Choice b = slots.Take(kSize);
    EXPECT_EQ(b.slot, 0);
    EXPECT_FALSE(b.reallocate);
    EXPECT_EQ(b.copy, (Rect{60, 4, 70, 12}));
    // Still held: the other buffer is made and filled whole.
    slots.NoteChange({50, 4, 58, 12});
    BufferSlots::Choice c = slots.Take(kSize);
    EXPECT_EQ(c.slot, 1);
    EXPECT_EQ(c.copy, kWhole);
    // The first comes back having missed that frame as well as the next.
    slots.Release(0);
    slots.NoteChange({40, 4, 48, 12});
    BufferSlots::Choice d = slots.Take(kSize);
    EXPECT_EQ(d.slot, 0);
    EXPECT_FALSE(d.reallocate);
    EXPECT_EQ(d.copy, (Rect{40, 4, 58, 12}));
}

TEST(BufferSlots, BothBusyMakesTheFrameWait) {
    BufferSlots slots;
    slots.Take(kSize);
    slots.Take(kSize);
    EXPECT_EQ(slots.Take(kSize).slot, -1);
    slots.Release(1);
    EXPECT_EQ(slots.Take(kSize).slot, 1);
}

TEST(BufferSlots, ANewSizeReallocatesAFreeBuffer) {
    BufferSlots slots;
    slots.Release(slots.Take(kSize).slot);
    BufferSlots::Choice c = slots.Take({120, 18});
    EXPECT_TRUE(c.reallocate);
    EXPECT_EQ(c.copy, (Rect{0, 0, 120, 18}));
}

}  // namespace
}  // namespace platform::wayland
