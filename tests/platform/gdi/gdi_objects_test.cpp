// Tests of GDI's objects and information contexts: stock objects, selection, deletion with stale,
// forged and still-selected handles, text metrics of the stock fonts, and drawing refused where
// there is no surface.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "driver/virtual/virtual_desktop.h"
#include "gdi/fonts.h"
#include "gdi/objects.h"
#include "state.h"
#include "windows.h"

namespace platform {
namespace {

// The order of the members matters: platform_ is built from a driver that desk_ opens, so desk_
// has to be constructed first and destroyed last.
class GdiObjectsTest : public ::testing::Test {
protected:
    GdiObjectsTest() : platform_(desk_.OpenDriver()) {}
    VirtualDesktop desk_;
    ScopedPlatform platform_;
};

TEST_F(GdiObjectsTest, StockObjectsExistAndArePermanent) {
    for (int id : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN,
                   NULL_PEN, OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT,
                   SYSTEM_FIXED_FONT}) {
        HGDIOBJ h = GetStockObject(id);
        EXPECT_NE(h, 0) << id;
        EXPECT_EQ(GetStockObject(id), h) << id;
        EXPECT_TRUE(DeleteObject(h)) << id;  // harmless, as deleting a stock object is
        EXPECT_EQ(GetStockObject(id), h) << id;
    }
    // DEFAULT_PALETTE is a real stock identifier, but no palette object is kept here, so it
    // answers 0 like the unassigned numbers.
    for (int id : {-1, 9, DEFAULT_PALETTE, 17, 255}) EXPECT_EQ(GetStockObject(id), 0) << id;
    // The stock objects are distinct from one another.
    EXPECT_NE(GetStockObject(WHITE_BRUSH), GetStockObject(BLACK_BRUSH));
    EXPECT_NE(GetStockObject(SYSTEM_FONT), GetStockObject(SYSTEM_FIXED_FONT));
}

TEST_F(GdiObjectsTest, NewContextHasTheDefaultAttributes) {
    HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(ic, 0);
    EXPECT_EQ(GetTextColor(ic), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(ic), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(ic), OPAQUE);
    // SelectObject answers what was selected before: the defaults.
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
    EXPECT_EQ(SelectObject(ic, GetStockObject(ANSI_VAR_FONT)), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(ic, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(ic, pen), GetStockObject(BLACK_PEN));
    // Each kind keeps its own selection.
    EXPECT_EQ(SelectObject(ic, GetStockObject(GRAY_BRUSH)), brush);
    // The font chosen first is still the one answered, although a brush and a pen were selected in
    // between.
    EXPECT_EQ(SelectObject(ic, GetStockObject(OEM_FIXED_FONT)), GetStockObject(ANSI_VAR_FONT));
    EXPECT_EQ(SelectObject(ic, GetStockObject(WHITE_PEN)), pen);
    // By now stock objects have replaced both the brush and the pen, so neither deletion below
    // depends on the context being gone.
    EXPECT_TRUE(DeleteDC(ic));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(pen));
}

TEST_F(GdiObjectsTest, AttributesReturnTheirPreviousValue) {
    HDC ic = CreateIC("display", nullptr, nullptr, nullptr);  // the driver name is not case sensitive
    ASSERT_NE(ic, 0);
    EXPECT_EQ(SetTextColor(ic, RGB(255, 0, 0)), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(ic, RGB(0, 0, 255)), RGB(255, 0, 0));
    EXPECT_EQ(SetBkColor(ic, RGB(0, 255, 255)), RGB(255, 255, 255));
    EXPECT_EQ(GetBkColor(ic), RGB(0, 255, 255));
    EXPECT_EQ(SetBkMode(ic, TRANSPARENT), OPAQUE);
    // 0 can stand for failure because neither background mode has that value.
    EXPECT_EQ(SetBkMode(ic, 7), 0);  // not a mode: refused, nothing changed
    EXPECT_EQ(GetBkMode(ic), TRANSPARENT);
    DeleteDC(ic);
}

TEST_F(GdiObjectsTest, DeleteObjectRefusesSelectedStaleAndForgedHandles) {
    HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    HBRUSH selected = CreateSolidBrush(RGB(9, 9, 9));
    HBRUSH loose = CreateSolidBrush(RGB(8, 8, 8));
    ASSERT_NE(selected, 0);
    ASSERT_NE(loose, 0);
    // This selection is what makes the first case below fail; the brush called loose differs only
    // in never being selected.
    SelectObject(ic, selected);

    struct Case {
        const char* name;
        HGDIOBJ handle;
        BOOL result;
    };
    // The rows run from top to bottom and depend on it: the second deletes the loose brush, and
    // the third passes the same handle again as a stale one.
    const Case cases[] = {
        {"selected into a live context", selected, FALSE},
        {"not selected anywhere", loose, TRUE},
        {"already deleted", loose, FALSE},
        {"zero", 0, FALSE},
        {"a context's handle", ic, FALSE},
        {"made up", static_cast<HGDIOBJ>(0x4FFF), FALSE},
        {"made up, all bits", static_cast<HGDIOBJ>(0xFFFF), FALSE},
    };
    for (const auto& c : cases) EXPECT_EQ(DeleteObject(c.handle), c.result) << c.name;

    // The refused brush is still whole and selected; once its context is gone it can be deleted.
    EXPECT_EQ(SelectObject(ic, GetStockObject(WHITE_BRUSH)), selected);
    // Selected once more so that DeleteDC, and not a replacement by another brush, is what
    // releases it for deletion.
    SelectObject(ic, selected);
    EXPECT_TRUE(DeleteDC(ic));
    EXPECT_TRUE(DeleteObject(selected));
    EXPECT_FALSE(DeleteObject(selected));
}

TEST_F(GdiObjectsTest, StaleAndForgedContextsFailWithoutHarm) {
    HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_TRUE(DeleteDC(ic));
    TEXTMETRIC tm;
    RECT r{0, 0, 10, 10};
    // One handle of each bad sort: deleted, zero, made up, and valid but belonging to a brush.
    // Each call must answer with its own failure value.
    for (HDC bad : {ic, static_cast<HDC>(0), static_cast<HDC>(0x6123), GetStockObject(WHITE_BRUSH)}) {
        EXPECT_FALSE(DeleteDC(bad)) << bad;
        EXPECT_EQ(SelectObject(bad, GetStockObject(SYSTEM_FONT)), 0) << bad;
        // Black is also 0, so a caller cannot tell this failure from a previous colour of black by
        // the result alone.
        EXPECT_EQ(SetTextColor(bad, RGB(1, 1, 1)), 0u) << bad;
        EXPECT_FALSE(GetTextMetrics(bad, &tm)) << bad;
        EXPECT_EQ(GetTextExtent(bad, "abc", 3), 0u) << bad;
        EXPECT_EQ(FillRect(bad, &r, GetStockObject(BLACK_BRUSH)), 0) << bad;
        EXPECT_EQ(DrawText(bad, "x", 1, &r, DT_CALCRECT), 0) << bad;
        EXPECT_EQ(GetDeviceCaps(bad, HORZRES), 0) << bad;
    }
    // A live context refuses objects that are not objects.
    HDC live = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ(SelectObject(live, 0x4FFF), 0);
    EXPECT_EQ(SelectObject(live, live), 0);
    // A new context holds the black pen, so getting it back shows that the two refused selections
    // above replaced nothing.
    EXPECT_EQ(SelectObject(live, GetStockObject(BLACK_PEN)), GetStockObject(BLACK_PEN));
    DeleteDC(live);
}

TEST_F(GdiObjectsTest, OnlyTheDisplayHasContexts) {
    EXPECT_EQ(CreateIC("PRINTER", nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(CreateIC(nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(CreateDC("WINSPOOL", nullptr, nullptr, nullptr), 0);
    // Here a zero handle does not stand for the screen; it gives no context.
    EXPECT_EQ(CreateCompatibleDC(0), 0);
    HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(dc, 0);
    // These figures come from the virtual desktop as the fixture builds it, with no size given:
    // 640 by 480 at 96 dots per inch.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 640);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 480);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_TRUE(DeleteDC(dc));
}

// What GetTextMetrics must report for one stock font. The pitch is given as variable, the sense in
// which the low bit of tmPitchAndFamily is set.
struct MetricsCase {
    int font;
    int ave_char_width;
    int height;
    bool variable_pitch;
};

TEST_F(GdiObjectsTest, StockFontMetricsThroughAnInformationContext) {
    const MetricsCase cases[] = {
        {SYSTEM_FONT, 7, 17, true},       {SYSTEM_FIXED_FONT, 8, 13, false}, {OEM_FIXED_FONT, 8, 13, false},
        {ANSI_VAR_FONT, 6, 13, true},     {ANSI_FIXED_FONT, 7, 14, false},   {DEVICE_DEFAULT_FONT, 7, 17, true},
    };
    for (const auto& c : cases) {
        // The way a program measures a stock font.
        HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
        SelectObject(ic, GetStockObject(c.font));
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(ic, &tm)) << c.font;
        // The metrics were copied into tm, so the context can go before they are checked.
        EXPECT_TRUE(DeleteDC(ic));
        EXPECT_EQ(tm.tmAveCharWidth, c.ave_char_width) << c.font;
        EXPECT_EQ(tm.tmHeight, c.height) << c.font;
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight) << c.font;
        // The low bit, TMPF_FIXED_PITCH in the Windows headers, means the opposite of its name: it
        // is set for a variable pitch font.
        EXPECT_EQ((tm.tmPitchAndFamily & 1) != 0, c.variable_pitch) << c.font;
        EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth) << c.font;
        EXPECT_EQ(tm.tmFirstChar, 32) << c.font;
        EXPECT_EQ(tm.tmLastChar, 255) << c.font;
    }
    HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_FALSE(GetTextMetrics(ic, nullptr));
    // GetTextExtent: width and height of a run in the selected font.
    SelectObject(ic, GetStockObject(SYSTEM_FIXED_FONT));
    // The extent is packed into one DWORD, the width in the low word and the height in the high
    // word: 11 characters of 8 pixels give 88, by 13.
    EXPECT_EQ(GetTextExtent(ic, "12:34:56 pm", 11), static_cast<DWORD>(MAKELONG(11 * 8, 13)));
    DeleteDC(ic);
}

TEST_F(GdiObjectsTest, DrawingWithoutASurfaceFailsButMeasuringWorks) {
    HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    RECT r{0, 0, 100, 40};
    EXPECT_EQ(FillRect(ic, &r, GetStockObject(BLACK_BRUSH)), 0);
    EXPECT_EQ(FrameRect(ic, &r, GetStockObject(BLACK_BRUSH)), 0);
    EXPECT_FALSE(TextOut(ic, 0, 0, "x", 1));
    EXPECT_FALSE(Rectangle(ic, 0, 0, 5, 5));
    EXPECT_FALSE(LineTo(ic, 5, 5));
    // The pixel calls fail with all bits set and not with 0, since 0 would read as black.
    EXPECT_EQ(SetPixel(ic, 1, 1, RGB(1, 1, 1)), 0xFFFFFFFFu);
    EXPECT_EQ(GetPixel(ic, 1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(DrawText(ic, "x", 1, &r, DT_SINGLELINE), 0);

    // DT_CALCRECT only measures, so it works on an information context.
    SelectObject(ic, GetStockObject(SYSTEM_FIXED_FONT));
    RECT calc{10, 20, 200, 20};
    // A length of -1 means the text runs to its NUL. The result is the height of the text, two
    // lines of 13 or 26, and not the bottom coordinate.
    EXPECT_EQ(DrawText(ic, "one\nthree\tx", -1, &calc, DT_CALCRECT | DT_EXPANDTABS), 2 * 13);
    EXPECT_EQ(calc.left, 10);
    EXPECT_EQ(calc.top, 20);
    // The widest line sets the right edge, replacing the 200 passed in. "three" ends at 40, the
    // tab moves on to 64 and "x" ends at 72, so the edge is 10 + 72 = 82.
    EXPECT_EQ(calc.right, 10 + 8 * 8 + 8);  // "three", a tab to column 8, "x"
    EXPECT_EQ(calc.bottom, 20 + 2 * 13);
    RECT single{0, 0, 0, 0};
    EXPECT_EQ(DrawText(ic, "&Off", 4, &single, DT_CALCRECT | DT_SINGLELINE), 13);
    EXPECT_EQ(single.right, 3 * 8);  // the prefix takes no room
    RECT internal{0, 0, 0, 0};
    // DT_INTERNAL measures with the system font whatever is selected: the context still holds the
    // 13-pixel fixed font, yet the height is 17.
    EXPECT_EQ(DrawText(ic, "Off", 3, &internal, DT_CALCRECT | DT_SINGLELINE | DT_INTERNAL), 17);  // the system font
    EXPECT_EQ(internal.right, gdi::SystemFont().TextWidth("Off"));
    DeleteDC(ic);
}

TEST_F(GdiObjectsTest, DialogFontIsAPermanentFontObject) {
    HFONT dialog = gdi::DialogFontHandle();
    ASSERT_NE(dialog, 0);
    // The addresses are compared, so the handle must lead to the very font that DialogFont returns
    // and not to an equal copy.
    EXPECT_EQ(gdi::FontOf(dialog), &gdi::DialogFont());
    EXPECT_EQ(gdi::StockFontHandle(SYSTEM_FONT), GetStockObject(SYSTEM_FONT));
    // The identifier is a valid stock object but no font, so the font lookup has to refuse it
    // where GetStockObject would answer.
    EXPECT_EQ(gdi::StockFontHandle(WHITE_BRUSH), 0);
    HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ(SelectObject(ic, dialog), GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(ic, &tm));
    EXPECT_EQ(tm.tmAveCharWidth, gdi::DialogFont().ave_char_width);
    EXPECT_EQ(tm.tmHeight, gdi::DialogFont().Height());
    DeleteDC(ic);
    // As with stock objects, deletion reports success and does nothing: the next line still finds
    // the font behind the handle.
    EXPECT_TRUE(DeleteObject(dialog));
    EXPECT_EQ(gdi::FontOf(dialog), &gdi::DialogFont());
}

TEST_F(GdiObjectsTest, ObjectTableRunsOutAndRecovers) {
    std::vector<HBRUSH> brushes;
    // The bound ends the loop even if the table never fills; the assertion after it then fails.
    for (int i = 0; i < 1000; ++i) {
        HBRUSH b = CreateSolidBrush(RGB(i, 0, 0));
        if (!b) break;
        brushes.push_back(b);
    }
    ASSERT_LT(brushes.size(), 1000u);  // the table is finite and says so with 0
    // Pens draw on the same table as brushes, so a table filled with brushes alone leaves no room
    // for a pen.
    EXPECT_EQ(CreatePen(PS_SOLID, 1, 0), 0);
    // Stock objects still answer while it is full.
    EXPECT_NE(GetStockObject(SYSTEM_FONT), 0);
    for (HBRUSH b : brushes) EXPECT_TRUE(DeleteObject(b));
    HBRUSH again = CreateSolidBrush(RGB(1, 1, 1));
    EXPECT_NE(again, 0);
    // A reused slot does not revive an old handle.
    for (HBRUSH b : brushes) EXPECT_TRUE(b == again || !DeleteObject(b));
    EXPECT_TRUE(DeleteObject(again));
}

TEST_F(GdiObjectsTest, UnsupportedPenStylesAreRefused) {
    EXPECT_EQ(CreatePen(PS_DASH, 1, 0), 0);
    EXPECT_EQ(CreatePen(PS_DOT, 1, 0), 0);
    EXPECT_EQ(CreatePen(42, 1, 0), 0);
    // PS_NULL is a supported style, so it gives a real handle that has to be deleted like any
    // other.
    HPEN null_pen = CreatePen(PS_NULL, 1, 0);
    EXPECT_NE(null_pen, 0);
    EXPECT_TRUE(DeleteObject(null_pen));
}

bool Is(const RECT& r, int left, int top, int right, int bottom) {
    return r.left == left && r.top == top && r.right == right && r.bottom == bottom;
}

// These helpers work on plain rectangles, so the test runs without the fixture and its platform.
TEST(GdiRectsTest, RectHelpers) {
    RECT a, b, out;
    SetRect(&a, 0, 0, 10, 10);
    SetRect(&b, 5, 5, 20, 20);
    EXPECT_TRUE(IntersectRect(&out, &a, &b));
    EXPECT_TRUE(Is(out, 5, 5, 10, 10));
    EXPECT_TRUE(UnionRect(&out, &a, &b));
    EXPECT_TRUE(Is(out, 0, 0, 20, 20));
    // The first rectangle covers columns 0 to 9 and this one starts at 10, so they share an edge
    // but no pixel. The failed intersection must also leave the output empty.
    SetRect(&b, 10, 0, 20, 10);  // touching: half-open, so no overlap
    EXPECT_FALSE(IntersectRect(&out, &a, &b));
    EXPECT_TRUE(IsRectEmpty(&out));
    RECT empty{3, 3, 3, 9};
    // An empty rectangle adds nothing to a union. Were its corner at 3, 3 counted, the result
    // would still be the other rectangle here, but its bottom and right lie inside too, so
    // equality is what is required.
    EXPECT_TRUE(UnionRect(&out, &empty, &a));
    EXPECT_TRUE(EqualRect(&out, &a));
    EXPECT_TRUE(PtInRect(&a, POINT{0, 0}));
    // The right edge is outside, though the left and top edges tested above are inside.
    EXPECT_FALSE(PtInRect(&a, POINT{10, 5}));
    // A positive amount grows both sides and a negative one shrinks them: x goes from 0..10 to
    // -2..12, and y from 0..10 to 1..9.
    InflateRect(&a, 2, -1);
    EXPECT_TRUE(Is(a, -2, 1, 12, 9));
    OffsetRect(&a, 2, -1);
    EXPECT_TRUE(Is(a, 0, 0, 14, 8));
    CopyRect(&b, &a);
    EXPECT_TRUE(EqualRect(&a, &b));
    EXPECT_TRUE(SetRectEmpty(&b));
    EXPECT_TRUE(IsRectEmpty(&b));
    EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
    EXPECT_FALSE(IntersectRect(&out, nullptr, &a));
    // A null rectangle counts as empty, while the calls above that must write to or read from one
    // report failure.
    EXPECT_TRUE(IsRectEmpty(nullptr));
}

TEST(GdiSysColorsTest, Windows3DefaultScheme) {
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(0, 0, 128));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
    // An index outside the table gives 0, which is also the value of black, so the result alone
    // does not reveal a bad index.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(COLOR_BTNTEXT + 1), 0u);
}

}  // namespace
}  // namespace platform
