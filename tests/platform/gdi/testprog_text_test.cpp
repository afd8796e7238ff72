// The platform's test program on the virtual desktop: the face it draws with DrawText is centred in
// its client area, in the colours and stock font its command line chose, as the screen shows it.
#include <gtest/gtest.h>

#include <string>

#include "base/resource_set.h"
#include "driver/virtual/virtual_desktop.h"
#include "gdi/fonts.h"
#include "gdi/renderer.h"
#include "testprog.h"
#include "windows.h"

namespace platform {
namespace {

struct Case {
    const char* command_line;
    int font;
    Pixel fg, bg;
};

TEST(TestProgTextTest, FaceIsCentredInItsColoursAndFont) {
    const Case cases[] = {
        {"x=100 y=80 w=200 h=40 fg=0000FF bg=FFFF00 font=16", SYSTEM_FIXED_FONT, 0x0000FF, 0xFFFF00},
        {"x=10 y=10 w=93 h=19 fg=FFFFFF bg=800000 font=13", SYSTEM_FONT, 0xFFFFFF, 0x800000},
        {"x=300 y=200 w=150 h=30 fg=000000 bg=FFFFFF font=11", ANSI_FIXED_FONT, 0x000000, 0xFFFFFF},
    };
    for (const auto& c : cases) {
        VirtualDesktop desk;
        desk.StartProgram(ProgramResources(), c.command_line);
        desk.Advance(1000);
        ASSERT_TRUE(desk.Running()) << c.command_line;
        ASSERT_EQ(std::string(FaceText), "Tick 1") << c.command_line;
        // The program stands still between the desktop's calls, so its window can be asked where
        // its client area lies.
        RECT rc;
        GetClientRect(hwndTest, &rc);
        POINT origin{0, 0};
        ClientToScreen(hwndTest, &origin);
        int w = rc.right, h = rc.bottom;
        ASSERT_GT(w, 0);

        const gdi::BitmapFont& font = *gdi::StockFont(c.font);
        Surface expected(w, h, c.bg);
        gdi::render::DrawTextRun(expected, expected.Bounds(), font, (w - font.TextWidth("Tick 1")) / 2,
                                 (h - font.Height()) / 2, "Tick 1", c.fg, c.bg, true);
        Surface screen = desk.Screen();
        int ink = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                ASSERT_EQ(screen.At(origin.x + x, origin.y + y), expected.At(x, y))
                    << c.command_line << ": client pixel " << x << "," << y;
                ink += expected.At(x, y) == c.fg;
            }
        }
        EXPECT_GT(ink, 30) << c.command_line;
        desk.Terminate();
    }
}

}  // namespace
}  // namespace platform
