// Tests of device contexts on windows: text centred in the selected colours and font as the screen
// shows it, clipping and coordinates of a context, the background mode, prefixes and tabs, icons,
// and contexts that outlive their window.
#include <gtest/gtest.h>

#include <memory>

#include "driver/virtual/virtual_desktop.h"
#include "gdi/fonts.h"
#include "gdi/renderer.h"
#include "gdi/window_dc.h"
#include "resources/resources.h"
#include "state.h"
#include "user/paint/surfaces.h"
#include "windows.h"

namespace platform {
namespace {

constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class WindowDcTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform_ = std::make_unique<ScopedPlatform>(desk_.OpenDriver());
        resources::Install(ResourceSet{});
        WNDCLASS wc{};
        wc.lpfnWndProc = PlainProc;
        wc.hInstance = 0x1234;
        wc.hbrBackground = GetStockObject(WHITE_BRUSH);
        wc.lpszClassName = "GdiTest";
        ASSERT_TRUE(RegisterClass(&wc));
        hwnd_ = CreateWindow("GdiTest", "gdi", WS_POPUP | WS_VISIBLE, 20, 30, 120, 40, 0, 0, 0x1234, nullptr);
        ASSERT_NE(hwnd_, 0);
        Pump();
    }
    void TearDown() override { platform_.reset(); }

    void Pump() {
        MSG m;
        for (int i = 0; i < 1000 && PeekMessage(&m, 0, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
    }

    Surface& Pixels() {
        Surface* s = user::SurfaceOf(hwnd_);
        EXPECT_NE(s, nullptr);
        return *s;
    }

    // Fills the whole client area through a context of its own.
    void Clear(COLORREF colour) {
        HDC hdc = GetDC(hwnd_);
        HBRUSH brush = CreateSolidBrush(colour);
        RECT rc;
        GetClientRect(hwnd_, &rc);
        FillRect(hdc, &rc, brush);
        ReleaseDC(hwnd_, hdc);
        DeleteObject(brush);
    }

    VirtualDesktop desk_;
    std::unique_ptr<ScopedPlatform> platform_;
    HWND hwnd_ = 0;
};

TEST_F(WindowDcTest, CentredTextReachesTheScreenInItsColoursAndFont) {
    Clear(RGB(255, 255, 255));
    HDC hdc = GetDC(hwnd_);
    ASSERT_NE(hdc, 0);
    SetTextColor(hdc, kBlue);
    SetBkColor(hdc, kYellow);
    SelectObject(hdc, GetStockObject(SYSTEM_FIXED_FONT));
    RECT rc;
    GetClientRect(hwnd_, &rc);
    EXPECT_EQ(DrawText(hdc, "12:34 pm", -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP), 13);
    ReleaseDC(hwnd_, hdc);
    Pump();

    // What the screen must show: the run centred in the client area, in the fixed face.
    const gdi::BitmapFont& font = *gdi::StockFont(SYSTEM_FIXED_FONT);
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    Surface expected(w, h, 0xFFFFFF);
    int text_width = font.TextWidth("12:34 pm");
    gdi::render::DrawTextRun(expected, expected.Bounds(), font, (w - text_width) / 2, (h - font.Height()) / 2, "12:34 pm",
                             PixelFromColorRef(kBlue), PixelFromColorRef(kYellow), true);
    POINT origin{0, 0};
    ClientToScreen(hwnd_, &origin);
    Surface screen = desk_.Screen();
    int blue = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Pixel p = screen.At(origin.x + x, origin.y + y);
            ASSERT_EQ(p, expected.At(x, y)) << "client pixel " << x << "," << y;
            blue += p == 0x0000FF;
        }
    }
    EXPECT_GT(blue, 40);
    // The opaque cells: yellow exactly where the text's cells are.
    EXPECT_EQ(screen.At(origin.x + (w - text_width) / 2, origin.y + (h - font.Height()) / 2), 0xFFFF00u);
    EXPECT_EQ(screen.At(origin.x + (w - text_width) / 2 - 1, origin.y + h / 2), 0xFFFFFFu);
}

TEST_F(WindowDcTest, ContextMapsAndClipsToItsWindowRegion) {
    Clear(RGB(255, 255, 255));
    uint16_t hdc = gdi::CreateWindowDC(hwnd_, {10, 5}, Rect{10, 5, 50, 25});
    ASSERT_NE(hdc, 0);
    EXPECT_EQ(gdi::WindowOfDC(hdc), hwnd_);
    RECT everything{-1000, -1000, 1000, 1000};
    EXPECT_NE(FillRect(hdc, &everything, GetStockObject(BLACK_BRUSH)), 0);
    Surface& s = Pixels();
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            ASSERT_EQ(s.At(x, y), Rect(10, 5, 50, 25).Contains({x, y}) ? 0x000000u : 0xFFFFFFu) << x << "," << y;

    // Logical (0, 0) is the origin; colours go in as COLORREF and come back the same.
    EXPECT_EQ(SetPixel(hdc, 0, 0, RGB(255, 0, 0)), RGB(255, 0, 0));
    EXPECT_EQ(s.At(10, 5), 0xFF0000u);
    EXPECT_EQ(GetPixel(hdc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(SetPixel(hdc, 3, 2, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(s.At(13, 7), 0x010203u);
    EXPECT_EQ(SetPixel(hdc, -1, 0, RGB(0, 255, 0)), 0xFFFFFFFFu);  // outside the clip
    EXPECT_EQ(GetPixel(hdc, 40, 0), 0xFFFFFFFFu);
    EXPECT_EQ(s.At(9, 5), 0xFFFFFFu);

    // A system colour index plus one paints in that colour, as a class background may ask.
    RECT corner{0, 0, 2, 2};
    EXPECT_NE(FillRect(hdc, &corner, static_cast<HBRUSH>(COLOR_ACTIVECAPTION + 1)), 0);
    EXPECT_EQ(s.At(11, 6), 0x000080u);
    EXPECT_EQ(FillRect(hdc, &corner, static_cast<HBRUSH>(0x7777)), 0);  // not a brush

    EXPECT_TRUE(gdi::ReleaseWindowDC(hdc));
    EXPECT_FALSE(gdi::ReleaseWindowDC(hdc));
    EXPECT_EQ(gdi::WindowOfDC(hdc), 0);
    EXPECT_EQ(gdi::CreateWindowDC(0, {0, 0}, Rect{0, 0, 1, 1}), 0);
}

TEST_F(WindowDcTest, ShapesUseThePenAndBrush) {
    Clear(RGB(255, 255, 255));
    HDC hdc = GetDC(hwnd_);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    SelectObject(hdc, pen);
    SelectObject(hdc, brush);
    EXPECT_TRUE(Rectangle(hdc, 2, 2, 8, 6));
    Surface& s = Pixels();
    EXPECT_EQ(s.At(2, 2), 0xFF0000u);  // border
    EXPECT_EQ(s.At(7, 5), 0xFF0000u);  // the last pixel inside right and bottom
    EXPECT_EQ(s.At(8, 5), 0xFFFFFFu);
    EXPECT_EQ(s.At(4, 4), 0x00FF00u);  // interior
    MoveTo(hdc, 20, 10);
    EXPECT_TRUE(LineTo(hdc, 30, 10));
    EXPECT_EQ(s.At(20, 10), 0xFF0000u);
    EXPECT_EQ(s.At(29, 10), 0xFF0000u);
    EXPECT_EQ(s.At(30, 10), 0xFFFFFFu);  // the end point is left out
    EXPECT_EQ(MoveTo(hdc, 0, 0), static_cast<DWORD>(MAKELONG(30, 10)));
    // Objects in use by a context cannot be deleted until it is released.
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(brush));
    ReleaseDC(hwnd_, hdc);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
}

TEST_F(WindowDcTest, TransparentTextKeepsTheBackgroundAndOpaqueCoversIt) {
    Clear(RGB(0, 128, 0));
    HDC hdc = GetDC(hwnd_);
    SetTextColor(hdc, RGB(255, 255, 255));
    SetBkColor(hdc, RGB(0, 0, 0));
    SetBkMode(hdc, TRANSPARENT);
    EXPECT_TRUE(TextOut(hdc, 0, 0, "MMMM", 4));
    Surface& s = Pixels();
    int white = 0, green = 0, black = 0;
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 40; ++x) {
            white += s.At(x, y) == 0xFFFFFF;
            green += s.At(x, y) == 0x008000;
            black += s.At(x, y) == 0x000000;
        }
    EXPECT_GT(white, 20);
    EXPECT_GT(green, 100);
    EXPECT_EQ(black, 0);
    // Opaque over it: the cells turn black around the ink; nothing green is left inside them.
    SetBkMode(hdc, OPAQUE);
    EXPECT_TRUE(TextOut(hdc, 0, 0, "    ", 4));
    int width = gdi::SystemFont().TextWidth("    ");
    for (int y = 0; y < gdi::SystemFont().Height(); ++y)
        for (int x = 0; x < width; ++x) ASSERT_EQ(s.At(x, y), 0x000000u) << x << "," << y;
    EXPECT_EQ(s.At(width, 0), 0x008000u);
    ReleaseDC(hwnd_, hdc);
}

TEST_F(WindowDcTest, DrawTextClipsToItsRectangleUnlessToldNot) {
    for (UINT extra : {UINT{0}, UINT{DT_NOCLIP}}) {
        Clear(RGB(255, 255, 255));
        HDC hdc = GetDC(hwnd_);
        RECT small{10, 0, 20, 17};  // narrower than the text
        DrawText(hdc, "WWWW", 4, &small, DT_SINGLELINE | extra);
        ReleaseDC(hwnd_, hdc);
        Surface& s = Pixels();
        bool outside = false;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 20; x < s.Width(); ++x) outside |= s.At(x, y) != 0xFFFFFF;
        EXPECT_EQ(outside, extra == DT_NOCLIP);
    }
}

TEST_F(WindowDcTest, PrefixUnderlinesAndTabsLineUp) {
    Clear(RGB(255, 255, 255));
    HDC hdc = GetDC(hwnd_);
    SelectObject(hdc, GetStockObject(SYSTEM_FIXED_FONT));
    RECT rc{0, 0, 120, 40};
    EXPECT_EQ(DrawText(hdc, "E&xit\n\tab", -1, &rc, DT_EXPANDTABS), 26);
    ReleaseDC(hwnd_, hdc);
    const gdi::BitmapFont& font = *gdi::StockFont(SYSTEM_FIXED_FONT);
    Surface& s = Pixels();
    int row = font.ascent + (font.descent > 1 ? 1 : 0);
    for (int x = 8; x < 16; ++x) EXPECT_EQ(s.At(x, row), 0x000000u) << x;  // under the x
    EXPECT_EQ(s.At(7, row), 0xFFFFFFu);
    EXPECT_EQ(s.At(16, row), 0xFFFFFFu);
    // Line two starts its text at the first tab stop, eight characters in.
    Surface expected(120, 40, 0xFFFFFF);
    gdi::render::DrawTextRun(expected, expected.Bounds(), font, 64, 13, "ab", 0, 0xFFFFFF, true);
    for (int y = 13; y < 26; ++y)
        for (int x = 0; x < 120; ++x) ASSERT_EQ(s.At(x, y), expected.At(x, y)) << x << "," << y;

    // In opaque mode the gap a tab opens takes the background too.
    hdc = GetDC(hwnd_);
    SelectObject(hdc, GetStockObject(SYSTEM_FIXED_FONT));
    SetBkColor(hdc, RGB(0, 255, 255));
    RECT line{0, 26, 120, 40};
    DrawText(hdc, "a\tb", -1, &line, DT_EXPANDTABS | DT_SINGLELINE);
    ReleaseDC(hwnd_, hdc);
    for (int x = 8; x < 64; ++x) EXPECT_EQ(s.At(x, 30), 0x00FFFFu) << x;
    EXPECT_EQ(s.At(72, 30), 0xFFFFFFu);  // after the run
}

TEST_F(WindowDcTest, DrawIconLeavesTransparentPixels) {
    Clear(RGB(255, 0, 255));
    HICON icon = LoadIcon(0, IDI_APPLICATION);
    const IconImage* image = resources::IconImageOf(icon);
    ASSERT_NE(image, nullptr);
    HDC hdc = GetDC(hwnd_);
    EXPECT_TRUE(DrawIcon(hdc, 4, 2, icon));
    EXPECT_FALSE(DrawIcon(hdc, 4, 2, 0x7777));
    ReleaseDC(hwnd_, hdc);
    Surface expected(120, 40, 0xFF00FF);
    gdi::render::BlitIcon(expected, expected.Bounds(), *image, 4, 2);
    EXPECT_TRUE(Pixels() == expected);
}

TEST_F(WindowDcTest, DrawnTextIsNamedToTheDriver) {
    NativeWindow native = desk_.FindSurface("gdi");
    ASSERT_NE(native, 0u);
    size_t before = desk_.TextTrace(native).size();
    HDC hdc = GetDC(hwnd_);
    RECT rc{0, 0, 120, 40};
    DrawText(hdc, "  09:59:58 am  ", -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    TextOut(hdc, 0, 0, "Alarm!xyz", 6);
    RECT calc = rc;
    DrawText(hdc, "measured only", -1, &calc, DT_CALCRECT);
    ReleaseDC(hwnd_, hdc);
    std::vector<std::string> trace = desk_.TextTrace(native);
    ASSERT_EQ(trace.size(), before + 2);
    EXPECT_EQ(trace[before], "  09:59:58 am  ");
    EXPECT_EQ(trace[before + 1], "Alarm!");
}

TEST_F(WindowDcTest, ContextOfADestroyedWindowFailsQuietly) {
    HDC hdc = GetDC(hwnd_);
    HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    SelectObject(hdc, brush);
    ASSERT_TRUE(DestroyWindow(hwnd_));
    RECT rc{0, 0, 10, 10};
    EXPECT_EQ(FillRect(hdc, &rc, brush), 0);
    EXPECT_EQ(DrawText(hdc, "x", 1, &rc, DT_SINGLELINE), 0);
    EXPECT_FALSE(TextOut(hdc, 0, 0, "x", 1));
    ReleaseDC(hwnd_, hdc);
    // Whatever became of the context, the brush can be deleted once it is released.
    EXPECT_TRUE(DeleteObject(brush));
}

}  // namespace
}  // namespace platform
