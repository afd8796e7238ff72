// A 32-bit pixel surface: what the renderer draws into and what a driver shows.
// Pixels are 0x00RRGGBB (the X11 TrueColor layout); COLORREF (0x00BBGGRR) is converted on the way in.
#pragma once

#include <cstdint>
#include <vector>

#include "base/geometry.h"

namespace platform {

using Pixel = uint32_t;

inline Pixel PixelFromColorRef(uint32_t colorref) {
    return ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}
inline uint32_t ColorRefFromPixel(Pixel p) {
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

class Surface {
public:
    Surface() = default;
    Surface(int width, int height, Pixel fill = 0)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rect Bounds() const { return {0, 0, width_, height_}; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }

    Pixel At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    void Set(int x, int y, Pixel p) { pixels_[static_cast<size_t>(y) * width_ + x] = p; }
    const Pixel* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    Pixel* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const std::vector<Pixel>& Pixels() const { return pixels_; }

    // Keeps the overlapping top-left part; new area takes `fill`.
    void Resize(int width, int height, Pixel fill = 0);

    friend bool operator==(const Surface&, const Surface&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

inline void Surface::Resize(int width, int height, Pixel fill) {
    Surface next(width, height, fill);
    int w = width < width_ ? width : width_;
    int h = height < height_ ? height : height_;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) next.Set(x, y, At(x, y));
    *this = std::move(next);
}

}  // namespace platform
