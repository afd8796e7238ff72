// Tests of a layer surface's margins from the program's rectangle.
#include "driver/wayland/margins.h"

#include <gtest/gtest.h>

namespace platform::wayland {
namespace {

TEST(Margins, TheClockKeepsItsDistanceFromTheTopRight) {
    struct Case {
        Rect rect;
        Margins want;
    } cases[] = {
        {Rect::FromSize(838, 0, 93, 18), {0, 93, 0, 0}},     // its first place: one width in
        {Rect::FromSize(931, 0, 93, 18), {0, 0, 0, 0}},      // at the right edge
        {Rect::FromSize(0, 750, 93, 18), {750, 931, 0, 0}},  // the bottom left corner
        {Rect::FromSize(960, 5, 93, 18), {5, -29, 0, 0}},    // partly off the screen
    };
    for (const Case& c : cases) EXPECT_EQ(TopRightMargins(c.rect, {1024, 768}), c.want);
}

TEST(Margins, AnIconKeepsItsDistanceFromTheBottomLeft) {
    EXPECT_EQ(BottomLeftMargins(Rect::FromSize(0, 694, 75, 74), {1024, 768}), (Margins{0, 0, 0, 0}));
    EXPECT_EQ(BottomLeftMargins(Rect::FromSize(75, 680, 75, 74), {1024, 768}), (Margins{0, 0, 14, 75}));
}

}  // namespace
}  // namespace platform::wayland
