// The AlarmIcon from shapes: each pixel is sampled on a grid, each sample takes the colour of the
// topmost shape over it, and the pixel is the average of its samples (transparent ones included,
// so the outline fades into the desktop instead of stepping).
#include "alarm_clock_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace perchlin_icons {
namespace {

using platform::Pixel;

constexpr Pixel kBlack = 0x000000, kYellow = 0xFFFF00, kCyan = 0x00FFFF, kNavy = 0x000080, kWhite = 0xFFFFFF;
constexpr int kSamples = 8;  // per pixel, across and down

struct Point {
    double x, y;
};

double DistanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The clock's measures in pixels at one size: whole pixels, so that strokes land on the grid.
struct Measures {
    double size, line, centre_x, centre_y, case_radius, face_radius, bell_radius;
    Point left_bell, right_bell;

    explicit Measures(int s) {
        size = s;
        line = std::max(1.0, std::round(s / 24.0));  // the black outline
        centre_x = s / 2.0;
        case_radius = std::round(s * 0.40);
        centre_y = std::round(s * 0.57);  // whole, so the case's top and bottom fall on pixel edges
        face_radius = std::round(s * 0.27);
        bell_radius = std::round(s * 0.15);
        left_bell = {std::round(s * 0.22), std::round(s * 0.23)};
        right_bell = {s - left_bell.x, left_bell.y};
    }
};

// The colour of the topmost shape at p, or nothing.
std::optional<Pixel> ColourAt(const Measures& m, Point p) {
    const Point centre{m.centre_x, m.centre_y};
    const double r = std::hypot(p.x - centre.x, p.y - centre.y);
    const double angle = std::atan2(p.y - centre.y, p.x - centre.x);  // 0 at 3 o'clock, clockwise (y down)
    const double pi = std::numbers::pi;

    // The face and what is on it.
    if (r <= m.face_radius) {
        if (r > m.face_radius - m.line) return kBlack;
        // Hands at ten past ten, and the hub they turn on.
        const double minute_len = m.face_radius * 0.72, hour_len = m.face_radius * 0.50;
        const Point minute_end{centre.x + minute_len * std::cos(-pi / 6), centre.y + minute_len * std::sin(-pi / 6)};
        const Point hour_end{centre.x + hour_len * std::cos(-5 * pi / 6), centre.y + hour_len * std::sin(-5 * pi / 6)};
        const double hand = m.line * 1.25;
        const bool on_a_hand =
            DistanceToSegment(p, centre, minute_end) <= hand / 2 || DistanceToSegment(p, centre, hour_end) <= hand / 2;
        if (on_a_hand || r <= m.line * 1.1) return kBlack;
        // Short marks at 12, 3, 6 and 9, clear of the rim.
        const double mark_out = m.face_radius - m.line * 1.8, mark_in = mark_out - m.face_radius * 0.18;
        for (int quarter = 0; quarter < 4; ++quarter) {
            const double a = quarter * pi / 2;
            const Point from{centre.x + mark_out * std::cos(a), centre.y + mark_out * std::sin(a)};
            const Point to{centre.x + mark_in * std::cos(a), centre.y + mark_in * std::sin(a)};
            if (DistanceToSegment(p, from, to) <= m.line * 0.6) return kNavy;
        }
        return kCyan;
    }
    // The case: a yellow ring with a black rim and a white gleam at its upper left.
    if (r <= m.case_radius) {
        if (r > m.case_radius - m.line) return kBlack;
        const double gleam_r = (m.case_radius + m.face_radius) / 2 - m.line * 0.3;
        if (std::abs(r - gleam_r) <= m.line * 0.55 && angle > -pi * 0.80 && angle < -pi * 0.62) return kWhite;
        return kYellow;
    }
    // The legs.
    const double leg = m.line * 1.5;
    for (int side : {-1, 1}) {
        const Point from{centre.x + side * m.case_radius * 0.55, centre.y + m.case_radius * 0.80};
        const Point to{centre.x + side * m.case_radius * 0.90, m.size - leg / 2 - 0.5};
        if (DistanceToSegment(p, from, to) <= leg / 2) return kBlack;
    }
    // The bells, each a dome with a black rim and a gleam, and the hammer's stem and bar.
    for (Point bell : {m.left_bell, m.right_bell}) {
        const double d = std::hypot(p.x - bell.x, p.y - bell.y);
        if (d <= m.bell_radius) {
            if (d > m.bell_radius - m.line) return kBlack;
            const double a = std::atan2(p.y - bell.y, p.x - bell.x);
            if (std::abs(d - m.bell_radius * 0.55) <= m.line * 0.5 && a > -pi * 0.85 && a < -pi * 0.55) return kWhite;
            return kYellow;
        }
    }
    const double top = std::max(m.line, std::round(m.size * 0.04));
    const Point bar_left{m.centre_x - m.size * 0.10, top + m.line * 0.75};
    const Point bar_right{m.centre_x + m.size * 0.10, top + m.line * 0.75};
    if (DistanceToSegment(p, bar_left, bar_right) <= m.line * 0.75) return kBlack;
    if (std::abs(p.x - m.centre_x) <= m.line / 2 + 0.5 && p.y >= top && p.y <= m.centre_y - m.case_radius + m.line)
        return kBlack;
    return std::nullopt;
}

}  // namespace

Picture DrawAlarmClock(int size) {
    const Measures m(size);
    Picture picture{platform::Surface(size, size), std::vector<uint8_t>(static_cast<size_t>(size) * size, 0)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int covered = 0;
            unsigned red = 0, green = 0, blue = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Point p{x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples};
                    if (std::optional<Pixel> c = ColourAt(m, p)) {
                        ++covered;
                        red += *c >> 16 & 0xFF;
                        green += *c >> 8 & 0xFF;
                        blue += *c & 0xFF;
                    }
                }
            if (covered == 0) continue;
            picture.pixels.Set(x, y, (red / covered) << 16 | (green / covered) << 8 | blue / covered);
            picture.alpha[static_cast<size_t>(y) * size + x] =
                static_cast<uint8_t>((covered * 255 + kSamples * kSamples / 2) / (kSamples * kSamples));
        }
    return picture;
}

}  // namespace perchlin_icons
