// Tests of key repeat's schedule: the delay, then the rate; release and other keys end it; a late
// wake-up does not burst.
#include "driver/wayland/key_repeat.h"

#include <gtest/gtest.h>

namespace platform::wayland {
namespace {

TEST(KeyRepeat, RepeatsAfterTheDelayAtTheRate) {
    KeyRepeat r;
    r.SetRate(25, 600);
    r.Press(30, true, 1000);
    EXPECT_EQ(r.NextDeadline(), 1600);
    EXPECT_FALSE(r.TakeDue(1599));
    EXPECT_TRUE(r.TakeDue(1600));
    EXPECT_EQ(r.NextDeadline(), 1640);
    EXPECT_FALSE(r.TakeDue(1639));
    EXPECT_TRUE(r.TakeDue(1640));
    // Woken late: one repeat, and the next one interval on from now.
    EXPECT_TRUE(r.TakeDue(2000));
    EXPECT_FALSE(r.TakeDue(2000));
    EXPECT_EQ(r.NextDeadline(), 2040);
}

TEST(KeyRepeat, EndsOnReleaseOnAnotherKeyAndForKeysThatDoNotRepeat) {
    KeyRepeat r;
    r.SetRate(30, 200);
    r.Press(30, true, 0);
    r.Release(31);  // another key's release leaves it
    EXPECT_EQ(r.NextDeadline(), 200);
    r.Release(30);
    EXPECT_EQ(r.NextDeadline(), -1);
    r.Press(30, true, 0);
    r.Press(42, false, 10);  // Shift pressed: the letter stops repeating
    EXPECT_EQ(r.NextDeadline(), -1);
    r.SetRate(0, 200);  // the compositor turns repeat off
    r.Press(30, true, 0);
    EXPECT_FALSE(r.TakeDue(1000));
}

}  // namespace
}  // namespace platform::wayland
