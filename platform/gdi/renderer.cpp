// GDI: the software renderer's primitives.
#include "gdi/renderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace platform::gdi::render {

namespace {

Rect Limit(const Surface& s, const Rect& clip) { return clip.Intersect(s.Bounds()); }

// Each byte value with its bits in the opposite order, so a glyph row's leftmost pixel (its most
// significant bit) becomes the lowest bit of a word.
constexpr std::array<uint8_t, 256> kReversed = [] {
    std::array<uint8_t, 256> table{};
    for (unsigned v = 0; v < 256; ++v)
        for (unsigned bit = 0; bit < 8; ++bit)
            if (v & (1u << bit)) table[v] = static_cast<uint8_t>(table[v] | (0x80u >> bit));
    return table;
}();

// Bits [from, to) of a word, 0 <= from < to <= 64.
uint64_t BitSpan(int from, int to) {
    uint64_t below_to = to >= 64 ? ~uint64_t{0} : (uint64_t{1} << to) - 1;
    return below_to & (~uint64_t{0} << from);
}

// Rows at least this wide are filled by copying the first: a copy moves more pixels a step.
constexpr int kCopiedRowWidth = 16;

}  // namespace

void FillRect(Surface& s, const Rect& clip, const Rect& r, Pixel color) {
    Rect area = r.Intersect(Limit(s, clip));
    if (area.Empty()) return;
    const size_t width = static_cast<size_t>(area.Width());
    const Pixel* first = std::fill_n(s.Row(area.top) + area.left, width, color) - width;
    for (int y = area.top + 1; y < area.bottom; ++y) {
        if (area.Width() >= kCopiedRowWidth)
            std::memcpy(s.Row(y) + area.left, first, width * sizeof(Pixel));
        else
            std::fill_n(s.Row(y) + area.left, width, color);
    }
}

void FrameRect(Surface& s, const Rect& clip, const Rect& r, Pixel color, int thickness) {
    if (r.Empty() || thickness <= 0) return;
    int tx = std::min(thickness, (r.Width() + 1) / 2);
    int ty = std::min(thickness, (r.Height() + 1) / 2);
    FillRect(s, clip, {r.left, r.top, r.right, r.top + ty}, color);
    FillRect(s, clip, {r.left, r.bottom - ty, r.right, r.bottom}, color);
    FillRect(s, clip, {r.left, r.top + ty, r.left + tx, r.bottom - ty}, color);
    FillRect(s, clip, {r.right - tx, r.top + ty, r.right, r.bottom - ty}, color);
}

void HLine(Surface& s, const Rect& clip, int x0, int x1, int y, Pixel color) {
    FillRect(s, clip, {x0, y, x1, y + 1}, color);
}

void VLine(Surface& s, const Rect& clip, int x, int y0, int y1, Pixel color) {
    FillRect(s, clip, {x, y0, x + 1, y1}, color);
}

void SetPixel(Surface& s, const Rect& clip, Point p, Pixel color) {
    if (Limit(s, clip).Contains(p)) s.Set(p.x, p.y, color);
}

void Line(Surface& s, const Rect& clip, Point from, Point to, Pixel color, int width) {
    Rect area = Limit(s, clip);
    if (area.Empty()) return;
    // Bresenham's walk; points outside the clip are stepped over, not drawn.
    int dx = std::abs(to.x - from.x), sx = from.x < to.x ? 1 : -1;
    int dy = -std::abs(to.y - from.y), sy = from.y < to.y ? 1 : -1;
    int err = dx + dy;
    Point p = from;
    while (p != to) {
        if (width <= 1) {
            if (area.Contains(p)) s.Set(p.x, p.y, color);
        } else {
            FillRect(s, area, Rect::FromSize(p.x - width / 2, p.y - width / 2, width, width), color);
        }
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.y += sy;
        }
    }
}

int DrawTextRun(Surface& s, const Rect& clip, const BitmapFont& font, int x, int y, std::string_view text,
                Pixel fg, Pixel bg, bool opaque) {
    Rect area = Limit(s, clip);
    // The whole run's background goes down first, so a glyph whose ink reaches into the next cell
    // (an f's hook) is not painted over by that cell's background.
    if (opaque) FillRect(s, area, {x, y, x + font.TextWidth(text), y + font.Height()}, bg);
    int pen = x;
    int baseline = y + font.ascent;
    for (char ch : text) {
        const Glyph& g = font.GlyphFor(static_cast<unsigned char>(ch));
        const int gx0 = pen + g.left, gy0 = baseline - g.top;
        pen += g.advance;
        const Rect ink = Rect::FromSize(gx0, gy0, g.width, g.height).Intersect(area);
        if (ink.Empty()) continue;
        const int stride = (g.width + 7) / 8;
        // A row's ink goes 64 columns at a time as one word, column i in bit i, and only its set
        // bits are visited; the clip is a mask of the columns, so no pixel is tested on its own.
        for (int column = (ink.left - gx0) & ~63; column < ink.right - gx0; column += 64) {
            const int from = std::max(0, ink.left - gx0 - column), to = std::min(64, ink.right - gx0 - column);
            const uint64_t inside = BitSpan(from, to);
            const int bytes = (to + 7) / 8;
            const int start = gx0 + column + from;  // the surface column of bit `from`
            const uint8_t* bits = font.bits + g.bits + static_cast<uint32_t>(ink.top - gy0) * stride + column / 8;
            Pixel* out = s.Row(ink.top) + start;
            for (int py = ink.top;;) {
                uint64_t word = kReversed[bits[0]];
                for (int b = 1; b < bytes; ++b) word |= uint64_t{kReversed[bits[b]]} << (8 * b);
                for (word = (word & inside) >> from; word != 0; word &= word - 1)
                    out[static_cast<unsigned>(std::countr_zero(word))] = fg;
                if (++py == ink.bottom) break;
                bits += stride;
                out += s.Width();
            }
        }
    }
    return pen - x;
}

Rect TextRunBounds(const BitmapFont& font, int x, int y, std::string_view text) {
    // The union of the cells and the ink boxes, kept as four edges; empty boxes add nothing.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    auto take = [&](const Rect& r) {
        if (r.Empty()) return;
        left = std::min(left, r.left), top = std::min(top, r.top);
        right = std::max(right, r.right), bottom = std::max(bottom, r.bottom);
    };
    Rect ink;
    int pen = x;
    for (char ch : text) {
        const Glyph& g = font.GlyphFor(static_cast<unsigned char>(ch));
        take({pen, y, pen + g.advance, y + font.Height()});
        ink = Rect::FromSize(pen + g.left, y + font.ascent - g.top, g.width, g.height);
        take(ink);
        pen += g.advance;
    }
    // With nothing but empty boxes, the last one, as Rect::Union leaves it.
    return left < right ? Rect{left, top, right, bottom} : ink;
}

void BlitIcon(Surface& s, const Rect& clip, const IconImage& icon, int x, int y) {
    size_t expected = static_cast<size_t>(std::max(0, icon.width)) * std::max(0, icon.height);
    if (icon.color.size() < expected || icon.mask.size() < expected) return;  // a malformed picture
    Rect area = Rect::FromSize(x, y, icon.width, icon.height).Intersect(Limit(s, clip));
    for (int py = area.top; py < area.bottom; ++py) {
        for (int px = area.left; px < area.right; ++px) {
            size_t i = static_cast<size_t>(py - y) * icon.width + (px - x);
            if (!icon.mask[i]) s.Set(px, py, icon.color[i]);
        }
    }
}

}  // namespace platform::gdi::render
