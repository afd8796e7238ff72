// Wayland driver: one surface's scale objects. Where the compositor offers fractional scale, the
// surface's wp_fractional_scale_v1 tells the scale it prefers for the surface; where it offers
// viewports, the surface's wp_viewport gives a buffer of any density its size in surface
// coordinates. Both go before the surface they belong to.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>

#include "connection.h"
#include "density.h"

namespace platform::wayland {

class SurfaceScale {
public:
    // `preferred` is told each scale the compositor prefers for `surface`, in 120ths.
    SurfaceScale(Connection& c, wl_surface* surface, std::function<void(uint32_t)> preferred);
    ~SurfaceScale();
    SurfaceScale(const SurfaceScale&) = delete;
    SurfaceScale& operator=(const SurfaceScale&) = delete;

    // For the next commit: its buffer is at `density` for a surface of `program` pixels.
    void Apply(const Density& density, Size program);

private:
    static void OnPreferredScale(void* data, wp_fractional_scale_v1*, uint32_t scale);

    Connection& c_;
    wl_surface* surface_;
    std::function<void(uint32_t)> preferred_;
    wp_fractional_scale_v1* fractional_ = nullptr;
    wp_viewport* viewport_ = nullptr;
    int buffer_scale_ = 1;
    Size destination_{-1, -1};  // none: the buffer's size over its scale
};

}  // namespace platform::wayland
