// Tests of the clock's own resources (res/perchlin.rc as the build compiles it): the five icons are
// there by name in any case, are 32 x 32 in the colours they are described with, and draw with
// their transparent parts left alone; the menu icons the build makes for installing are the
// AlarmIcon, drawn at each size.
#include <gtest/gtest.h>

#include <map>

#include "driver/virtual/virtual_desktop.h"
#include "kernel/modules.h"
#include "png_decode.h"
#include "resources/resources.h"
#include "state.h"
#include "user/paint/surfaces.h"
#include "windows.h"

namespace {

constexpr platform::Pixel kYellow = 0xFFFF00, kCyan = 0x00FFFF, kBlack = 0x000000;

class ProgramIcons : public ::testing::Test {
protected:
    // Resources are installed in the constructor body, after platform_ has been set up from the
    // desktop's driver.
    ProgramIcons() : platform_(desktop_.OpenDriver()) { platform::resources::Install(platform::ProgramResources()); }

    // Takes the same way as a program: LoadIcon finds the handle by name, and IconImageOf gives
    // the pixels behind it. The tests check for null before they use the result.
    const platform::IconImage* Load(const char* name) {
        return platform::resources::IconImageOf(LoadIcon(platform::kernel::ProgramInstance(), name));
    }
    // How many opaque pixels have each colour.
    static std::map<platform::Pixel, int> Colours(const platform::IconImage& im) {
        // Skips masked pixels, since the colour stored under them is never seen.
        std::map<platform::Pixel, int> count;
        for (size_t i = 0; i < im.color.size(); ++i)
            if (!im.mask[i]) ++count[im.color[i]];
        return count;
    }

    // Must stay declared before platform_. Members are built in this order, and platform_ is made
    // from this desktop's driver; they are destroyed in reverse, so the desktop outlives it.
    platform::VirtualDesktop desktop_;
    platform::ScopedPlatform platform_;
};

TEST_F(ProgramIcons, TheFiveIconsInTheirColours) {
    struct Want {
        const char* name;
        // The names below are written in varying case on purpose, since a lookup by name must not
        // depend on it.
        std::vector<platform::Pixel> colours;  // each covers a fair part of the picture
    } want[] = {
        {"ALARMICON", {kYellow, kCyan, kBlack}},
        {"stwatchicon", {kYellow, kCyan, kBlack}},
        {"MouseIcon", {kYellow, kCyan}},
        {"keyicon", {kYellow, kCyan}},
        {"AppIcon", {kYellow}},
    };
    // An icon added to the script fails here until it gets a line in the table.
    EXPECT_EQ(platform::ProgramResources().icons.size(), std::size(want));
    for (const Want& w : want) {
        const platform::IconImage* im = Load(w.name);
        ASSERT_NE(im, nullptr) << w.name;
        EXPECT_EQ(im->width, 32) << w.name;
        EXPECT_EQ(im->height, 32) << w.name;
        // Not const, because looking up a missing colour with [] inserts a count of 0, which then
        // fails the check for 40 of the 1024 pixels.
        auto colours = Colours(*im);
        for (platform::Pixel c : w.colours) EXPECT_GE(colours[c], 40) << w.name << std::hex << " colour " << c;
    }
    // The alarm clock's face is cyan at its centre and its hands are black between face and centre.
    const platform::IconImage* alarm = Load("AlarmIcon");
    ASSERT_NE(alarm, nullptr);
    int transparent = 0;
    // The mask holds 1 for each transparent pixel, so the sum is their number.
    for (uint8_t m : alarm->mask) transparent += m;
    EXPECT_GT(transparent, 100) << "the corners around the round case show the desktop";
    EXPECT_EQ(alarm->mask[0], 1);
    // Row 21, column 15.
    EXPECT_EQ(alarm->color[21 * 32 + 15], kCyan);
}

// Paints nothing of its own, so the window shows only its background and what the test draws.
LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(ProgramIcons, DrawIconLeavesTheTransparentPixelsOfTheWindowAlone) {
    const HINSTANCE instance = platform::kernel::ProgramInstance();
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = instance;
    // White differs from the colour filled in later, so a spot the fill had missed would be
    // noticed.
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "IconTest";
    ASSERT_TRUE(RegisterClass(&wc));
    // A popup without a border, so its client area is the full 48 by 48 and surface coordinates
    // equal client coordinates.
    HWND hwnd = CreateWindow("IconTest", "icons", WS_POPUP | WS_VISIBLE, 20, 30, 48, 48, 0, 0, instance, nullptr);
    ASSERT_NE(hwnd, 0);
    MSG msg;
    // Handles the waiting messages first, so that a pending paint can't erase the drawing
    // afterwards. The count ends the loop even if messages keep coming.
    for (int i = 0; i < 1000 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE); ++i) DispatchMessage(&msg);

    constexpr COLORREF kDesktop = RGB(0, 128, 128);
    HICON icon = LoadIcon(instance, "alarmicon");
    const platform::IconImage* alarm = platform::resources::IconImageOf(icon);
    ASSERT_NE(alarm, nullptr);
    HDC hdc = GetDC(hwnd);
    HBRUSH brush = CreateSolidBrush(kDesktop);
    RECT all{0, 0, 48, 48};
    FillRect(hdc, &all, brush);
    // At (8, 10) the 32 by 32 icon leaves a strip of background on all four sides, so drawing
    // outside its area would be caught as well.
    EXPECT_TRUE(DrawIcon(hdc, 8, 10, icon));
    ReleaseDC(hwnd, hdc);
    DeleteObject(brush);

    const platform::Surface* surface = platform::user::SurfaceOf(hwnd);
    ASSERT_NE(surface, nullptr);
    int opaque = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            // Window coordinates turned into icon coordinates: (8, 10) in the window is (0, 0) in
            // the icon.
            int ix = x - 8, iy = y - 10;
            bool inside = ix >= 0 && ix < 32 && iy >= 0 && iy < 32;
            // Outside the icon the index is just a harmless 0; drawn below tests inside before it
            // reads the mask.
            size_t at = inside ? static_cast<size_t>(iy) * 32 + ix : 0;
            bool drawn = inside && !alarm->mask[at];
            opaque += drawn;
            // A COLORREF keeps red in its lowest byte and a Pixel keeps blue there, so the fill
            // colour has to be converted before comparing.
            platform::Pixel expected = drawn ? alarm->color[at] : platform::PixelFromColorRef(kDesktop);
            ASSERT_EQ(surface->At(x, y), expected) << x << "," << y;
        }
    // Without this, an icon that was wholly transparent would pass the loop above.
    EXPECT_GT(opaque, 300);
    DestroyWindow(hwnd);
}

// A menu icon as the build made it for installing.
platform::testing::Decoded MenuIcon(int size) {
    return platform::testing::DecodeFile(std::string(MENU_ICON_DIR) + "/perchlin-" + std::to_string(size) + ".png");
}

TEST_F(ProgramIcons, TheMenuIconAt32IsTheAlarmIconPixelForPixel) {
    const platform::IconImage* alarm = Load("AlarmIcon");
    ASSERT_NE(alarm, nullptr);
    platform::testing::Decoded png = MenuIcon(32);
    ASSERT_TRUE(png.ok) << png.error;
    ASSERT_EQ(png.width, 32);
    ASSERT_EQ(png.height, 32);
    ASSERT_EQ(png.alpha.size(), size_t{32 * 32}) << "no alpha channel";
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            size_t at = static_cast<size_t>(y) * 32 + x;
            ASSERT_EQ(png.alpha[at], alarm->mask[at] ? 0 : 255) << x << "," << y;
            if (png.alpha[at]) {
                ASSERT_EQ(png.pixels.At(x, y), alarm->color[at]) << x << "," << y;
            }
        }
}

// Every size is the alarm clock drawn at that size: round yellow case, cyan face at the middle,
// black rims and hands, the corners clear. The large ones are drawn, not enlarged: their edges are
// smoothed, and the picture is not made of 2 x 2 blocks.
TEST_F(ProgramIcons, EveryMenuIconIsTheAlarmClockDrawnAtItsSize) {
    for (int size : {16, 22, 24, 32, 48, 64, 128}) {
        SCOPED_TRACE(size);
        platform::testing::Decoded png = MenuIcon(size);
        ASSERT_TRUE(png.ok) << png.error;
        ASSERT_EQ(png.width, size);
        ASSERT_EQ(png.height, size);
        ASSERT_EQ(png.alpha.size(), static_cast<size_t>(size) * size) << "no alpha channel";
        auto alpha = [&](int x, int y) { return png.alpha[static_cast<size_t>(y) * size + x]; };
        int transparent = 0, partial = 0;
        std::map<platform::Pixel, int> opaque;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                transparent += alpha(x, y) == 0;
                partial += alpha(x, y) > 0 && alpha(x, y) < 255;
                if (alpha(x, y) == 255) ++opaque[png.pixels.At(x, y)];
            }
        EXPECT_GT(transparent, size * size / 10) << "the corners show the desktop";
        for (auto [x, y] : {std::pair{0, size - 1}, {size - 1, size - 1}, {0, size / 2}, {size - 1, size / 2}})
            EXPECT_EQ(alpha(x, y), 0) << "clear at " << x << "," << y;
        for (platform::Pixel c : {kYellow, kCyan, kBlack})
            EXPECT_GE(opaque[c], size * size / 40) << std::hex << "colour " << c;
        // The face's colour below and right of its middle, between the hands, the marks and the rim.
        EXPECT_EQ(png.pixels.At(size * 5 / 8, size * 2 / 3), kCyan);
        EXPECT_EQ(alpha(size * 5 / 8, size * 2 / 3), 255);
        if (size > 32) {
            EXPECT_GT(partial, size) << "the edges are smoothed";
            auto same = [&](int x, int y, int x2, int y2) {
                return png.pixels.At(x, y) == png.pixels.At(x2, y2) && alpha(x, y) == alpha(x2, y2);
            };
            bool blocks = true;
            for (int y = 0; y + 1 < size && blocks; y += 2)
                for (int x = 0; x + 1 < size && blocks; x += 2)
                    blocks = same(x, y, x + 1, y) && same(x, y, x, y + 1) && same(x, y, x + 1, y + 1);
            EXPECT_FALSE(blocks) << "made of 2 x 2 blocks: an enlarged smaller icon";
        }
    }
}

}  // namespace
