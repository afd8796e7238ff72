// Tests of a script compiled by the build (add_resource_script, with its icon drawn as text and
// converted at build time): the generated ProgramResources() holds what the script says.
#include <gtest/gtest.h>

#include "base/resource_set.h"

namespace {

// Compares names exactly, including case, and returns null if there is none. "#7" is looked up as
// text like any other name.
const platform::NamedIcon* Icon(const char* name) {
    for (const auto& icon : platform::ProgramResources().icons)
        if (icon.name == name) return &icon;
    return nullptr;
}

TEST(GeneratedResources, IconsCarryTheirDrawingPixelForPixel) {
    const auto& icons = platform::ProgramResources().icons;
    ASSERT_EQ(icons.size(), 2u);
    const platform::NamedIcon* checker = Icon("Checker");
    ASSERT_NE(checker, nullptr);
    // Checked here because the last line of the test dereferences it without a check.
    ASSERT_NE(Icon("#7"), nullptr);
    const platform::IconImage& im = checker->image;
    ASSERT_EQ(im.width, 32);
    ASSERT_EQ(im.height, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            size_t at = static_cast<size_t>(y) * 32 + x;
            // The outermost ring of pixels is transparent. Its colour isn't compared with the
            // drawing, only its mask.
            bool border = x == 0 || x == 31 || y == 0 || y == 31;
            ASSERT_EQ(im.mask[at], border ? 1 : 0) << x << "," << y;
            if (border) continue;
            // Inside the border the picture is a board of 4 by 4 squares counted from (1, 1): (1,
            // 1) gives 0 + 0, even, so yellow, and (5, 1) gives 1 + 0, odd, so cyan. Row 30 is
            // black all the way across.
            uint32_t want = y == 30 ? 0x000000u : (((x - 1) / 4 + (y - 1) / 4) % 2 == 0 ? 0xFFFF00u : 0x00FFFFu);
            ASSERT_EQ(im.color[at], want) << x << "," << y;
        }
    // Both icons must hold the same picture, here including the colours stored under the
    // transparent ring.
    EXPECT_EQ(Icon("#7")->image.color, im.color);
}

TEST(GeneratedResources, DialogTemplateAsWritten) {
    const auto& dialogs = platform::ProgramResources().dialogs;
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].name, "SampleDlg");
    const platform::DialogTemplate& d = dialogs[0].dialog;
    EXPECT_EQ(d.style, 0x90C800C0u);
    EXPECT_EQ(d.x, 15);
    EXPECT_EQ(d.y, 78);
    EXPECT_EQ(d.cx, 265);
    EXPECT_EQ(d.cy, 153);
    // The quotation marks are part of the caption, so this also covers how the script's quoting is
    // undone.
    EXPECT_EQ(d.caption, "Sample \"Dialog\"");
    EXPECT_EQ(d.font_points, 8);
    EXPECT_EQ(d.font_name, "Helv");

    // Listed in the order of the script, which the template must keep. The id of -1 must come back
    // signed, and the last text holds the single byte 0xE9 (octal 351), a backslash and a real
    // tab.
    struct Want {
        const char* window_class;
        int id;
        const char* text;
        int x, y, cx, cy;
        uint32_t style;
    } want[] = {
        {"BUTTON", 101, "&OK", 7, 122, 32, 14, 0x50010000},
        {"EDIT", 125, "", 166, 123, 92, 12, 0x50810009},
        {"BUTTON", 123, "AM", 86, 81, 24, 12, 0x50010009},
        {"STATIC", -1, "Checker", 12, 82, 18, 20, 0x50000003},
        {"STATIC", 150, "Caf\351 \\ tab\tend", 165, 113, 94, 10, 0x50000001},
    };
    // Must stop the test on a mismatch, since the loop indexes d.items by the size of this table.
    ASSERT_EQ(d.items.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        const platform::DialogItem& item = d.items[i];
        EXPECT_EQ(item.window_class, want[i].window_class) << i;
        EXPECT_EQ(item.id, want[i].id) << i;
        EXPECT_EQ(item.text, want[i].text) << i;
        EXPECT_EQ(item.x, want[i].x) << i;
        EXPECT_EQ(item.y, want[i].y) << i;
        EXPECT_EQ(item.cx, want[i].cx) << i;
        EXPECT_EQ(item.cy, want[i].cy) << i;
        EXPECT_EQ(item.style, want[i].style) << i;
    }
}

}  // namespace
