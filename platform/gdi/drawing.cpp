// GDI: the drawing calls on a device context: rectangles, lines, pixels and text runs. Each maps
// the context's logical coordinates onto its surface, draws through the renderer clipped to the
// context, and reports the changed pixels to USER.
#include "gdi/brushes.h"
#include "gdi/draw_target.h"
#include "gdi/objects.h"
#include "gdi/renderer.h"
#include "gdi/text_trace.h"
#include "windows.h"

namespace platform::gdi {

// Carries out the GDI calls that work on a window's pixels. Begin turns an HDC into its context
// plus a freshly looked-up target, ToSurface maps the logical coordinates, the renderer draws
// under the target's clip, and Damage tells USER which pixels changed. Colours come from the
// context's selected brush and pen, from its text attributes, or from a brush handle that PaintOf
// resolves. The context's pen position is the state that links MoveTo to the LineTo calls after
// it.
BrushPaint PaintOf(uint16_t hbr) {
    // Handle 1 gives GetSysColor(0); handle 0 is outside the range and falls through to the object
    // lookup.
    if (hbr >= 1 && hbr <= COLOR_BTNTEXT + 1) return {true, false, PixelFromColorRef(GetSysColor(hbr - 1))};
    GdiObject* o = ObjectOf(hbr);
    const Brush* b = o ? std::get_if<Brush>(&o->value) : nullptr;
    if (!b) return {};
    return {true, b->hollow, PixelFromColorRef(b->color)};
}

namespace {

Rect FromRECT(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The context and its surface for a drawing call, or nothing when either is missing.
struct Drawing {
    DeviceContext* dc = nullptr;
    DrawTarget target;
};

std::optional<Drawing> Begin(HDC hdc) {
    DeviceContext* dc = ContextOf(hdc);
    if (!dc) return std::nullopt;
    std::optional<DrawTarget> t = TargetOf(*dc);
    if (!t) return std::nullopt;
    return Drawing{dc, *t};
}

// Returns nullptr when the selected handle names no object or one that is not a pen; callers then
// draw no line or outline.
const Pen* PenOf(const DeviceContext& dc) {
    GdiObject* o = ObjectOf(dc.pen);
    return o ? std::get_if<Pen>(&o->value) : nullptr;
}

// FillRect and FrameRect: `paint` draws the rectangle on the surface in the brush's colour; a
// hollow brush draws nothing and still succeeds.
template <typename Paint>
int PaintRect(HDC hdc, LPCRECT lprc, HBRUSH hbr, Paint paint_rect) {
    auto d = Begin(hdc);
    BrushPaint paint = PaintOf(hbr);
    if (!d || !lprc || !paint.valid) return 0;
    // Hollow counts as success only after the context, rectangle and brush have passed, so a bad
    // HDC still returns 0.
    if (paint.hollow) return 1;
    Rect r = d->target.ToSurface(FromRECT(*lprc));
    paint_rect(*d->target.surface, d->target.clip, r, paint.pixel);
    Damage(d->target, r);
    return 1;
}

}  // namespace

}  // namespace platform::gdi

using platform::Pixel;
using platform::Point;
using platform::Rect;
using platform::gdi::Begin;
using platform::gdi::PaintOf;
namespace render = platform::gdi::render;

int WINAPI FillRect(HDC hdc, LPCRECT lprc, HBRUSH hbr) {
    return platform::gdi::PaintRect(hdc, lprc, hbr, [](platform::Surface& s, const Rect& clip, const Rect& r, Pixel p) {
        render::FillRect(s, clip, r, p);
    });
}

int WINAPI FrameRect(HDC hdc, LPCRECT lprc, HBRUSH hbr) {
    return platform::gdi::PaintRect(hdc, lprc, hbr, [](platform::Surface& s, const Rect& clip, const Rect& r, Pixel p) {
        render::FrameRect(s, clip, r, p);
    });
}

BOOL WINAPI Rectangle(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect) {
    auto d = Begin(hdc);
    if (!d) return FALSE;
    const platform::gdi::Pen* pen = platform::gdi::PenOf(*d->dc);
    platform::gdi::BrushPaint fill = PaintOf(d->dc->brush);
    Rect r = d->target.ToSurface(Rect{nLeftRect, nTopRect, nRightRect, nBottomRect});
    // A pen of width 2 on a rectangle from 10 to 20 leaves a fill from 12 to 18, inside the
    // outline. With no pen, or a null one, the border is 0 and the fill reaches the edges.
    int border = pen && pen->style != PS_NULL ? pen->width : 0;
    if (fill.valid && !fill.hollow) {
        Rect inside{r.left + border, r.top + border, r.right - border, r.bottom - border};
        render::FillRect(*d->target.surface, d->target.clip, inside, fill.pixel);
    }
    if (border) render::FrameRect(*d->target.surface, d->target.clip, r, platform::PixelFromColorRef(pen->color), border);
    platform::gdi::Damage(d->target, r);
    return TRUE;
}

DWORD WINAPI MoveTo(HDC hdc, int x, int y) {
    // Needs only the context, not a surface, so the position can be set on an information context
    // too. The old position comes back packed with x in the low word: (3, 4) gives 0x00040003.
    platform::gdi::DeviceContext* dc = platform::gdi::ContextOf(hdc);
    if (!dc) return 0;
    Point previous = dc->pen_position;
    dc->pen_position = {x, y};
    return static_cast<DWORD>(MAKELONG(previous.x, previous.y));
}

BOOL WINAPI LineTo(HDC hdc, int x, int y) {
    auto d = Begin(hdc);
    if (!d) return FALSE;
    // The start must be read before the pen position is overwritten below. The position advances
    // even when a null pen draws nothing, so chained LineTo calls stay connected.
    Point from = d->target.ToSurface(d->dc->pen_position);
    Point to = d->target.ToSurface(Point{x, y});
    d->dc->pen_position = {x, y};
    const platform::gdi::Pen* pen = platform::gdi::PenOf(*d->dc);
    if (!pen || pen->style == PS_NULL) return TRUE;
    render::Line(*d->target.surface, d->target.clip, from, to, platform::PixelFromColorRef(pen->color), pen->width);
    // Pads the box for the pen's thickness and the exclusive right and bottom edges: a width 1
    // line from x 4 to 10 gets grow 1 and a box from 3 to 11, which takes in column 10.
    int grow = pen->width / 2 + 1;
    Rect bounds{std::min(from.x, to.x) - grow, std::min(from.y, to.y) - grow, std::max(from.x, to.x) + grow,
                std::max(from.y, to.y) + grow};
    platform::gdi::Damage(d->target, bounds);
    return TRUE;
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF clrref) {
    auto d = Begin(hdc);
    if (!d) return 0xFFFFFFFF;
    Point p = d->target.ToSurface(Point{x, y});
    // The failure value cannot be mistaken for a colour, since success returns at most 0xFFFFFF.
    if (!d->target.clip.Contains(p)) return 0xFFFFFFFF;
    render::SetPixel(*d->target.surface, d->target.clip, p, platform::PixelFromColorRef(clrref));
    platform::gdi::Damage(d->target, Rect::FromSize(p.x, p.y, 1, 1));
    return clrref & 0xFFFFFF;
}

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
    auto d = Begin(hdc);
    if (!d) return 0xFFFFFFFF;
    Point p = d->target.ToSurface(Point{x, y});
    if (!d->target.clip.Contains(p)) return 0xFFFFFFFF;
    return platform::ColorRefFromPixel(d->target.surface->At(p.x, p.y));
}

BOOL WINAPI TextOut(HDC hdc, int nXStart, int nYStart, LPCSTR lpszString, int cbString) {
    auto d = Begin(hdc);
    if (!d || !lpszString || cbString < 0) return FALSE;
    const platform::gdi::BitmapFont& font = platform::gdi::FontOfContext(*d->dc);
    std::string_view text(lpszString, static_cast<size_t>(cbString));
    Point at = d->target.ToSurface(Point{nXStart, nYStart});
    render::DrawTextRun(*d->target.surface, d->target.clip, font, at.x, at.y, text,
                        platform::PixelFromColorRef(d->dc->text_color), platform::PixelFromColorRef(d->dc->bk_color),
                        d->dc->bk_mode == OPAQUE);
    platform::gdi::Damage(d->target, render::TextRunBounds(font, at.x, at.y, text));
    platform::gdi::TraceDrawnText(d->target.hwnd, text);
    return TRUE;
}
