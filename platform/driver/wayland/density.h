// Wayland driver: how densely a surface's buffer holds the program's pixels. A density is the
// number of buffer pixels per program pixel (a program pixel is one surface coordinate), in
// 120ths as the fractional-scale protocol tells it: 120 is one to one, 240 a 2 x 2 block, 180 one
// and a half. A whole density is drawn as blocks and told to the compositor as the buffer's scale;
// any other is drawn nearest-neighbour (every buffer pixel is exactly one program pixel's colour,
// never a blend) into a buffer of the output's own pixels, sized for the compositor by a viewport.
#pragma once

#include <cstdint>
#include <optional>

#include "base/geometry.h"
#include "base/surface.h"

namespace platform::wayland {

class Density {
public:
    static constexpr int kWhole = 120;

    // Kept within one to one and ScreenMapping::kMaxFactor.
    explicit Density(int per120 = kWhole);
    static Density Factor(int factor) { return Density(factor * kWhole); }

    int per120() const { return per120_; }
    bool whole() const { return per120_ % kWhole == 0; }
    // The buffer's scale for the compositor: the factor when whole, else 1 (a viewport sizes it).
    int buffer_scale() const { return whole() ? per120_ / kWhole : 1; }

    // The buffer pixels drawn from the program pixels [0, length) (or `area`) of a surface: the
    // first buffer pixel of program pixel x is x * density rounded up.
    int BufferLength(int length) const;
    Size BufferSize(Size program) const { return {BufferLength(program.width), BufferLength(program.height)}; }
    Rect BufferArea(const Rect& area) const;
    // The program pixel a buffer pixel shows.
    int ProgramPixel(int buffer_pixel) const;

    // Draws `area` of `from` (program pixels) into `to` (a buffer at this density); what falls
    // outside either is left alone.
    void Draw(const Surface& from, const Rect& area, Surface& to) const;
    // The smallest rectangle of `now` holding every pixel of `dirty` that differs from the buffer
    // `kept` (drawn at this density); empty when none does.
    Rect Changed(const Surface& now, const Rect& dirty, const Surface& kept) const;
    // `kept` (a buffer at this density) drawn again at `to`, for a surface of `program` pixels.
    Surface Redraw(const Surface& kept, Size program, const Density& to) const;

    friend bool operator==(const Density&, const Density&) = default;

private:
    int per120_;
};

// The whole factor nearest to a preferred scale in 120ths, a half rounded up (180 -> 2), never
// below 1 nor above ScreenMapping::kMaxFactor.
int WholeFactor(uint32_t preferred120);

// A surface's density: the user's factor (PERCHLIN_SCALE) above everything; else the scale the
// compositor prefers for the surface (fractional-scale), exactly where a viewport can size the
// buffer, else as its nearest whole factor; else the output's whole scale.
Density SurfaceDensity(std::optional<int> users_factor, std::optional<uint32_t> preferred120, bool viewports,
                       int output_factor);

}  // namespace platform::wayland
