// Tests of choosing the program's output and its size in surface coordinates.
#include "driver/wayland/output_choice.h"

#include <gtest/gtest.h>

namespace platform::wayland {
namespace {

OutputState Logical(int x, int y, int w, int h) {
    OutputState o;
    o.has_logical = true;
    o.logical_position = {x, y};
    o.logical_size = {w, h};
    return o;
}

TEST(OutputChoice, TheOutputAtTheOriginElseTheFirst) {
    EXPECT_EQ(ChooseOutput({}), -1);
    EXPECT_EQ(ChooseOutput({Logical(1920, 0, 1024, 768), Logical(0, 0, 1920, 1080)}), 1);
    EXPECT_EQ(ChooseOutput({Logical(100, 0, 1024, 768), Logical(2000, 0, 800, 600)}), 0);
}

TEST(OutputChoice, SizeFromXdgOutputElseTheModeTurnedAndScaled) {
    EXPECT_EQ(LogicalSize(Logical(0, 0, 1280, 720)), (Size{1280, 720}));
    OutputState o;
    o.mode = {3840, 2160};
    o.scale = 2;
    EXPECT_EQ(LogicalSize(o), (Size{1920, 1080}));
    o.transform = 1;  // a quarter turn
    EXPECT_EQ(LogicalSize(o), (Size{1080, 1920}));
    o.transform = 2;
    o.scale = 0;  // a scale the compositor never sent
    EXPECT_EQ(LogicalSize(o), (Size{3840, 2160}));
}

}  // namespace
}  // namespace platform::wayland
