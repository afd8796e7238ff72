// Wayland driver: drawing the program's pixels at a surface's density.
#include "density.h"

#include <algorithm>

#include "driver/common/changed_area.h"
#include "driver/screen_mapping.h"

namespace platform::wayland {

Density::Density(int per120) : per120_(std::clamp(per120, kWhole, ScreenMapping::kMaxFactor * kWhole)) {}

int Density::BufferLength(int length) const {
    // In 64 bits: a length of any int times the density stays exact.
    int64_t scaled = static_cast<int64_t>(length) * per120_;
    return static_cast<int>(scaled >= 0 ? (scaled + kWhole - 1) / kWhole : -(-scaled / kWhole));
}

Rect Density::BufferArea(const Rect& area) const {
    return {BufferLength(area.left), BufferLength(area.top), BufferLength(area.right), BufferLength(area.bottom)};
}

int Density::ProgramPixel(int buffer_pixel) const {
    return static_cast<int>(static_cast<int64_t>(buffer_pixel) * kWhole / per120_);
}

void Density::Draw(const Surface& from, const Rect& area, Surface& to) const {
    if (whole()) {
        ScreenMapping(Rect{}, per120_ / kWhole).ScalePixels(from, area, to);
        return;
    }
    Rect target = BufferArea(area.Intersect(from.Bounds())).Intersect(to.Bounds());
    for (int y = target.top; y < target.bottom; ++y) {
        const Pixel* in = from.Row(ProgramPixel(y));
        Pixel* out = to.Row(y);
        for (int x = target.left; x < target.right; ++x) out[x] = in[ProgramPixel(x)];
    }
}

Rect Density::Changed(const Surface& now, const Rect& dirty, const Surface& kept) const {
    if (whole()) return ChangedArea(now, dirty, kept, per120_ / kWhole);
    Rect area = dirty.Intersect(now.Bounds());
    Rect changed;
    // A program pixel is compared with its first buffer pixel; those with none in `kept` are not.
    for (int y = area.top; y < area.bottom && BufferLength(y) < kept.Height(); ++y) {
        const Pixel* in = now.Row(y);
        const Pixel* was = kept.Row(BufferLength(y));
        int first = -1, last = -1;
        for (int x = area.left; x < area.right && BufferLength(x) < kept.Width(); ++x)
            if (in[x] != was[BufferLength(x)]) {
                if (first < 0) first = x;
                last = x;
            }
        if (first >= 0) changed = changed.Union({first, y, last + 1, y + 1});
    }
    return changed;
}

Surface Density::Redraw(const Surface& kept, Size program, const Density& to) const {
    // Every program pixel has a buffer pixel of its own at any density of one or more: the
    // program's picture comes back whole from the buffer, and is drawn again.
    Surface pixels(std::max(0, program.width), std::max(0, program.height));
    for (int y = 0; y < pixels.Height() && BufferLength(y) < kept.Height(); ++y)
        for (int x = 0; x < pixels.Width() && BufferLength(x) < kept.Width(); ++x)
            pixels.Set(x, y, kept.At(BufferLength(x), BufferLength(y)));
    Size size = to.BufferSize(program);
    Surface redrawn(std::max(0, size.width), std::max(0, size.height));
    to.Draw(pixels, pixels.Bounds(), redrawn);
    return redrawn;
}

int WholeFactor(uint32_t preferred120) {
    uint32_t factor = (std::min<uint32_t>(preferred120, ScreenMapping::kMaxFactor * Density::kWhole) +
                       Density::kWhole / 2) / Density::kWhole;
    return std::max(1, static_cast<int>(factor));
}

Density SurfaceDensity(std::optional<int> users_factor, std::optional<uint32_t> preferred120, bool viewports,
                       int output_factor) {
    if (users_factor) return Density::Factor(*users_factor);
    if (preferred120 && *preferred120 > 0) {
        if (!viewports) return Density::Factor(WholeFactor(*preferred120));
        return Density(static_cast<int>(std::min<uint32_t>(*preferred120, ScreenMapping::kMaxFactor * Density::kWhole)));
    }
    return Density::Factor(output_factor);
}

}  // namespace platform::wayland
