// The program's screen on a display: the program sees one 96-dpi screen, the display's primary
// monitor, with its top-left corner at 0,0 and each of its pixels shown as a factor x factor block
// of the display's. A driver maps through this at its few edges: the screen size, where a surface
// lies, the pixels it presents, and the points of input and of other programs' windows.
#pragma once

#include <cstring>

#include "base/geometry.h"
#include "base/surface.h"

namespace platform {

class ScreenMapping {
public:
    static constexpr int kMaxFactor = 8;

    // `monitor`: the primary monitor in display pixels; `factor` is kept within 1..kMaxFactor.
    explicit ScreenMapping(const Rect& monitor, int factor = 1)
        : monitor_(monitor), factor_(factor < 1 ? 1 : factor > kMaxFactor ? kMaxFactor : factor) {}

    int factor() const { return factor_; }
    const Rect& monitor() const { return monitor_; }

    // The screen the program sees (SM_CXSCREEN, SM_CYSCREEN).
    Size ProgramScreen() const { return {monitor_.Width() / factor_, monitor_.Height() / factor_}; }

    // Program to display.
    int ToDisplayLength(int length) const { return length * factor_; }
    Point ToDisplay(Point p) const { return {monitor_.left + p.x * factor_, monitor_.top + p.y * factor_}; }
    Rect ToDisplay(const Rect& r) const {
        Point from = ToDisplay(Point{r.left, r.top});
        return Rect::FromSize(from.x, from.y, r.Width() * factor_, r.Height() * factor_);
    }
    // A rectangle of a surface's own pixels (surface coordinates, no origin).
    Rect ToDisplayArea(const Rect& r) const {
        return {r.left * factor_, r.top * factor_, r.right * factor_, r.bottom * factor_};
    }

    // Display to program: a point falls in the program pixel whose block holds it (left of or
    // above the primary monitor too); a rectangle keeps every program pixel it touches.
    Point ToProgram(Point p) const {
        return {FloorDiv(p.x - monitor_.left), FloorDiv(p.y - monitor_.top)};
    }
    Rect ToProgram(const Rect& r) const {
        if (r.Empty()) return Rect::FromSize(FloorDiv(r.left - monitor_.left), FloorDiv(r.top - monitor_.top), 0, 0);
        Point from = ToProgram(Point{r.left, r.top});
        Point to = ToProgram(Point{r.right - 1, r.bottom - 1});
        return {from.x, from.y, to.x + 1, to.y + 1};
    }

    // Copies `area` (program pixels of `from`) into `to`, which holds the surface in display pixels,
    // each pixel as a factor x factor block. Parts outside either surface are left alone.
    void ScalePixels(const Surface& from, const Rect& area, Surface& to) const {
        Rect source = area.Intersect(from.Bounds());
        Rect target = ToDisplayArea(source).Intersect(to.Bounds());
        if (target.Empty()) return;
        for (int y = target.top; y < target.bottom; ++y) {
            const Pixel* in = from.Row(y / factor_);
            Pixel* out = to.Row(y);
            if (factor_ == 1) {
                std::memcpy(out + target.left, in + target.left, static_cast<size_t>(target.Width()) * sizeof(Pixel));
                continue;
            }
            for (int x = target.left; x < target.right; ++x) out[x] = in[x / factor_];
        }
    }

private:
    int FloorDiv(int v) const { return v >= 0 ? v / factor_ : -((-v + factor_ - 1) / factor_); }

    Rect monitor_;
    int factor_;
};

}  // namespace platform
