// Painting: the frame of WS_BORDER, erasing with the class brush, update rectangles and clipping,
// UpdateWindow painting at once, GetDC, children painting after their parent, and what reaches the
// driver before the program waits.
#include <algorithm>

#include "user/paint/surfaces.h"
#include "user_fixture.h"

namespace platform::testing {
namespace {

// Makes windows on the virtual desktop, lets their messages run and reads the resulting pixels
// back, so most checks are on what was presented, not on what was called. The fixture adds a class
// with a red background brush: red is erased client area, black a frame or line, blue the
// program's own drawing. The usual path is Make, ShowWindow, Pump, then Shown; Pump dispatches the
// paint messages and ends with PresentDamage, which brings the drawing to the surface. Tests that
// count messages read log_, and those that answer WM_PAINT themselves set handler_, which Proc
// asks before DefWindowProc.
constexpr DWORD kPopup = WS_POPUP | WS_BORDER;
// A Pixel has red in its high byte, a COLORREF in its low one: RGB(255, 0, 0) is 0x0000FF as a
// COLORREF and reads back as 0xFF0000.
constexpr Pixel kRed = 0xFF0000;
constexpr Pixel kBlack = 0x000000;
constexpr Pixel kBlue = 0x0000FF;

class Painting : public UserTest {
protected:
    void SetUp() override {
        // The base class comes first because it brings up the platform that the brush and the
        // class registration need.
        UserTest::SetUp();
        red_ = CreateSolidBrush(RGB(255, 0, 0));
        Register("Red", CS_HREDRAW | CS_VREDRAW, red_);
    }
    void TearDown() override {
        // The brush goes while the platform is still up; the base TearDown takes the platform
        // down.
        DeleteObject(red_);
        UserTest::TearDown();
    }
    Surface Shown(HWND h) { return desk_.SurfacePixels(NativeOf(h)); }
    HBRUSH red_ = 0;
};

// The border is one pixel wide, so in a 30 by 12 window the frame lies at x 0 and 29 and y 0 and
// 11, and the client area runs from (1, 1) to (28, 10).
TEST_F(Painting, ABorderedWindowShowsABlackFrameAndItsClassBackgroundInside) {
    HWND h = Make(kPopup, Rect::FromSize(100, 50, 30, 12), 0, "Red");
    ShowWindow(h, SW_SHOWNOACTIVATE);
    Pump();
    Surface s = Shown(h);
    ASSERT_EQ(s.Width(), 30);
    for (Point p : {Point{0, 0}, Point{29, 0}, Point{0, 11}, Point{29, 11}, Point{15, 0}, Point{0, 6}})
        EXPECT_EQ(s.At(p.x, p.y), kBlack) << p.x << "," << p.y;
    for (Point p : {Point{1, 1}, Point{28, 10}, Point{15, 6}}) EXPECT_EQ(s.At(p.x, p.y), kRed) << p.x << "," << p.y;
    // The window's origin (100, 50) plus surface point (15, 6): the surface also has to arrive at
    // the right place on the screen.
    EXPECT_EQ(desk_.ScreenPixel({115, 56}), kRed);
}

TEST_F(Painting, EraseOnlyWhenAskedAndFEraseSaysWhetherItWasDone) {
    HWND h = Make(kPopup, Rect::FromSize(0, 0, 30, 12), 0, "Red");
    ShowWindow(h, SW_SHOWNOACTIVATE);
    // Takes the paint due from the first showing before handler_ is set; otherwise it would add an
    // entry to f_erase.
    Pump();
    std::vector<BOOL> f_erase;
    // Only WM_PAINT is answered here. WM_ERASEBKGND goes on to DefWindowProc, which erases with
    // the class brush, and BeginPaint reports in fErase whether erasing is still left to the
    // program.
    handler_ = [&](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        // BeginPaint also empties the update region; without it the window would stay invalid and
        // WM_PAINT would keep coming.
        BeginPaint(hwnd, &ps);
        f_erase.push_back(ps.fErase);
        EndPaint(hwnd, &ps);
        return 0;
    };
    log_.clear();
    InvalidateRect(h, nullptr, FALSE);
    Pump();
    EXPECT_TRUE(Seen({WM_ERASEBKGND}).empty());
    InvalidateRect(h, nullptr, TRUE);
    Pump();
    EXPECT_EQ(Seen({WM_ERASEBKGND}).size(), 1u);
    SetClassWord(h, GCW_HBRBACKGROUND, 0);  // nothing to erase with: the program must
    InvalidateRect(h, nullptr, TRUE);
    Pump();
    // In order: no erase was asked for, the class brush did it, and no brush was there to do it.
    EXPECT_EQ(f_erase, (std::vector<BOOL>{FALSE, FALSE, TRUE}));
}

TEST_F(Painting, APaintReachesOnlyTheInvalidPart) {
    HWND h = Make(kPopup, Rect::FromSize(0, 0, 40, 20), 0, "Red");
    ShowWindow(h, SW_SHOWNOACTIVATE);
    Pump();
    RECT seen_paint{};
    handler_ = [&](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        seen_paint = ps.rcPaint;
        // A 40 by 20 window less one pixel of border on each side.
        RECT all{0, 0, 38, 18};
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(dc, &all, blue);  // the whole client area, clipped to what is invalid
        DeleteObject(blue);
        EndPaint(hwnd, &ps);
        return 0;
    };
    RECT part{5, 5, 10, 8};
    InvalidateRect(h, &part, FALSE);
    Pump();
    // rcPaint is in client coordinates, like the rectangle given to InvalidateRect.
    EXPECT_EQ(user::ToRect(seen_paint), user::ToRect(part));
    Surface s = Shown(h);
    // The added 1 turns client into surface coordinates, past the border. Right and bottom are
    // exclusive: for {5, 5, 10, 8} the last blue pixel is client (9, 7), and x 10 and x 4 keep the
    // red of the first paint.
    EXPECT_EQ(s.At(1 + 5, 1 + 5), kBlue);
    EXPECT_EQ(s.At(1 + 9, 1 + 7), kBlue);
    EXPECT_EQ(s.At(1 + 10, 1 + 7), kRed);
    EXPECT_EQ(s.At(1 + 4, 1 + 5), kRed);
}

// The log is not cleared here, so the counts run from the window's creation.
TEST_F(Painting, UpdateWindowPaintsBeforeItReturnsAndHiddenWindowsAreNotPainted) {
    HWND h = Make(kPopup, Rect::FromSize(0, 0, 40, 20), 0, "Red");
    InvalidateRect(h, nullptr, TRUE);
    UpdateWindow(h);
    Pump();
    EXPECT_TRUE(Seen({WM_PAINT}).empty());
    ShowWindow(h, SW_SHOWNOACTIVATE);
    // Showing only leaves the window invalid; WM_PAINT waits until the queue is read or
    // UpdateWindow sends it.
    EXPECT_TRUE(Seen({WM_PAINT}).empty());
    UpdateWindow(h);
    EXPECT_EQ(Seen({WM_PAINT}).size(), 1u);
    UpdateWindow(h);  // nothing left to paint
    EXPECT_EQ(Seen({WM_PAINT}).size(), 1u);
}

TEST_F(Painting, DrawingThroughGetDcIsPresentedBeforeTheNextWait) {
    HWND h = Make(kPopup, Rect::FromSize(10, 10, 40, 20), 0, "Red");
    ShowWindow(h, SW_SHOWNOACTIVATE);
    Pump();
    HDC dc = GetDC(h);
    ASSERT_NE(dc, 0);
    RECT r;
    GetClientRect(h, &r);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(ReleaseDC(h, dc), 1);
    // Neither FillRect nor ReleaseDC presents anything; the PresentDamage at the end of the next
    // Pump does.
    EXPECT_EQ(Shown(h).At(20, 10), kRed);  // not shown yet
    Pump();
    EXPECT_EQ(Shown(h).At(20, 10), kBlack);
    EXPECT_EQ(desk_.ScreenPixel({30, 20}), kBlack);
    EXPECT_EQ(ReleaseDC(h, dc), 0);  // already released
}

// The parent has no WS_CLIPCHILDREN, so its erase covers the child, and the child must be painted
// second to be seen again.
TEST_F(Painting, AChildPaintsAfterItsParentPaintedOverIt) {
    HWND parent = Make(kPopup, Rect::FromSize(0, 0, 60, 40), 0, "Red");
    HWND child = Make(WS_CHILD | WS_VISIBLE | WS_BORDER, Rect::FromSize(10, 10, 20, 10), parent, "Logged");
    ShowWindow(parent, SW_SHOWNOACTIVATE);
    Pump();
    log_.clear();
    InvalidateRect(parent, nullptr, TRUE);
    Pump();
    auto paints = Seen({WM_PAINT});
    ASSERT_EQ(paints.size(), 2u);
    EXPECT_EQ(paints[0].hwnd, parent);
    EXPECT_EQ(paints[1].hwnd, child);
    // The child sits at (10, 10) in the parent's client area, which itself starts at (1, 1), so
    // its frame's corner is at surface (11, 11).
    EXPECT_EQ(Shown(parent).At(1 + 10, 1 + 10), kBlack);  // the child's frame is drawn again
}

TEST_F(Painting, GrowingAWindowRedrawsItsFrameAtTheNewEdge) {
    HWND h = Make(kPopup, Rect::FromSize(0, 0, 30, 12), 0, "Red");
    ShowWindow(h, SW_SHOWNOACTIVATE);
    Pump();
    // FALSE asks for no repaint, yet the frame and the new area must still come out right.
    MoveWindow(h, 0, 0, 50, 12, FALSE);
    Pump();
    Surface s = Shown(h);
    ASSERT_EQ(s.Width(), 50);
    EXPECT_EQ(s.At(49, 5), kBlack);
    EXPECT_EQ(s.At(29, 5), kRed);  // the old right edge is client area now
    EXPECT_EQ(s.At(40, 5), kRed);
}

TEST_F(Painting, ACaptionedWindowsClientAreaStartsBelowTheCaptionBar) {
    HWND h = Make(WS_POPUP | WS_CAPTION | WS_SYSMENU, Rect::FromSize(0, 0, 100, 60), 0, "Red");
    RECT r;
    GetClientRect(h, &r);
    // Height 60 less the top border, 18 rows of bar, the black line under it and the bottom border
    // leaves 39.
    EXPECT_EQ(user::ToRect(r), Rect::FromSize(0, 0, 98, 39));
    // SW_SHOWNORMAL activates the window, which the active caption colour below depends on.
    ShowWindow(h, SW_SHOWNORMAL);
    Pump();
    Surface s = Shown(h);
    EXPECT_EQ(s.At(50, 10), PixelFromColorRef(GetSysColor(COLOR_ACTIVECAPTION)));
    EXPECT_EQ(s.At(50, 19), kBlack);  // the line under the caption
    EXPECT_EQ(s.At(50, 20), kRed);
    // The title is written on the bar in the caption text colour, and named to the test.
    int title_pixels = 0;
    // Rows 1 to 18 are the bar. More than five matching pixels is enough, so the test doesn't hang
    // on the shape of the letters.
    for (int y = 1; y < 19; ++y)
        for (int x = 20; x < 99; ++x) title_pixels += s.At(x, y) == PixelFromColorRef(GetSysColor(COLOR_CAPTIONTEXT));
    EXPECT_GT(title_pixels, 5);
    auto trace = desk_.TextTrace(NativeOf(h));
    // "w" is the title Make gives by default.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "w"), trace.end());
    // Inactive, the bar takes the inactive colour.
    NativeWindow other = desk_.AddWindow(Rect::FromSize(300, 300, 50, 50), "C:\\OTHER.EXE", 0x777777);
    desk_.Activate(other);
    Pump();
    EXPECT_EQ(Shown(h).At(90, 10), PixelFromColorRef(GetSysColor(COLOR_INACTIVECAPTION)));
}

TEST_F(Painting, TextAChildDrawsIsNamedOnItsTopLevelWindowsSurface) {
    HWND top = Make(kPopup, Rect::FromSize(0, 0, 100, 60));
    HWND child = Make(WS_CHILD | WS_VISIBLE, Rect::FromSize(5, 5, 60, 20), top, "Plain");
    ShowWindow(top, SW_SHOWNOACTIVATE);
    Pump();
    // user::NativeOf leads from a child to its top-level window's native window; the unqualified
    // name is the fixture's own helper, which reads the native field of the window it is given.
    EXPECT_EQ(user::NativeOf(child), NativeOf(top));
    HDC dc = GetDC(child);
    TextOut(dc, 0, 0, "inside", 6);
    ReleaseDC(child, dc);
    auto trace = desk_.TextTrace(NativeOf(top));
    EXPECT_NE(std::find(trace.begin(), trace.end(), "inside"), trace.end());
    // No surface for what is not a window of ours.
    EXPECT_EQ(user::NativeOf(0), 0u);
    EXPECT_EQ(user::NativeOf(0xFFFE), 0u);
    DestroyWindow(top);
    // Destroying the parent destroys its children too, so the child's handle leads nowhere.
    EXPECT_EQ(user::NativeOf(child), 0u);
}

TEST_F(Painting, AModalFrameIsThickAndItsClientAreaLiesInside) {
    HWND h = Make(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, Rect::FromSize(0, 0, 100, 60), 0, "Red");
    RECT r;
    GetClientRect(h, &r);
    int f = GetSystemMetrics(SM_CXDLGFRAME);
    // The frame takes f pixels on each side, and the caption with its line takes 19 more rows.
    EXPECT_EQ(user::ToRect(r), Rect::FromSize(0, 0, 100 - 2 * f, 60 - 2 * f - 19));
    // The band between the black lines is in the caption's colour: white while inactive, navy
    // while active; a sizing frame keeps the grey border colour either way.
    HWND sizing = Make(WS_POPUP | WS_CAPTION | WS_THICKFRAME, Rect::FromSize(200, 0, 100, 60), 0, "Red");
    struct Case {
        HWND window;
        bool active;
        int band;
    };
    // The order matters: h has to be seen inactive before the second case activates it.
    for (Case c : {Case{h, false, COLOR_INACTIVECAPTION}, Case{h, true, COLOR_ACTIVECAPTION},
                   Case{sizing, true, COLOR_ACTIVEBORDER}}) {
        ShowWindow(c.window, c.active ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE);
        Pump();
        ASSERT_EQ(GetActiveWindow() == c.window, c.active);
        Surface s = Shown(c.window);
        int band = c.window == h ? f : GetSystemMetrics(SM_CXFRAME);
        EXPECT_EQ(s.At(0, 30), kBlack) << c.band;  // the outer line
        // With a frame 4 wide, x 0 is black, 1 and 2 have the band's colour, 3 is black and 4 is
        // the first client pixel.
        for (int x = 1; x < band - 1; ++x) EXPECT_EQ(s.At(x, 30), PixelFromColorRef(GetSysColor(c.band))) << c.band;
        EXPECT_EQ(s.At(band - 1, 30), kBlack) << c.band;  // the inner line
        EXPECT_EQ(s.At(band, 30), kRed) << c.band;
    }
}

}  // namespace
}  // namespace platform::testing
