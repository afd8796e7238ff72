// GDI: the software renderer. Pure drawing primitives on a 32-bit Surface; every one is clipped to
// `clip` and to the surface's bounds, so no call can write outside either. The rest of the platform
// (device contexts, window frames, menus, message boxes, desktop icons) draws only through these.
#pragma once

#include <string_view>

#include "base/geometry.h"
#include "base/resource_set.h"
#include "base/surface.h"
#include "gdi/fonts.h"

namespace platform::gdi::render {

void FillRect(Surface& s, const Rect& clip, const Rect& r, Pixel color);

// A `thickness`-pixel border just inside `r`.
void FrameRect(Surface& s, const Rect& clip, const Rect& r, Pixel color, int thickness = 1);

// Pixels [x0, x1) of row y, and rows [y0, y1) of column x.
void HLine(Surface& s, const Rect& clip, int x0, int x1, int y, Pixel color);
void VLine(Surface& s, const Rect& clip, int x, int y0, int y1, Pixel color);

// A line from `from` up to but not including `to` (the end point is left for the next segment, as
// LineTo does). A `width` above 1 stamps a width x width square centred on each point.
void Line(Surface& s, const Rect& clip, Point from, Point to, Pixel color, int width = 1);

void SetPixel(Surface& s, const Rect& clip, Point p, Pixel color);

// Draws `text` in `font` with the top of its character cells at `y` and the first pen position at
// `x`. Opaque fills each character's cell (its advance by the font's height) with `bg` first;
// transparent leaves the pixels around the ink alone. Returns the run's advance.
int DrawTextRun(Surface& s, const Rect& clip, const BitmapFont& font, int x, int y, std::string_view text,
                Pixel fg, Pixel bg, bool opaque);

// Every pixel DrawTextRun may touch for the same arguments: the cells and any ink that overhangs them.
Rect TextRunBounds(const BitmapFont& font, int x, int y, std::string_view text);

// Copies an icon with its top-left corner at (x, y); pixels its mask marks transparent are left alone.
void BlitIcon(Surface& s, const Rect& clip, const IconImage& icon, int x, int y);

}  // namespace platform::gdi::render
