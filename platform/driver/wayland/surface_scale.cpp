// Wayland driver: a surface's preferred scale and viewport.
#include "surface_scale.h"

namespace platform::wayland {

SurfaceScale::SurfaceScale(Connection& c, wl_surface* surface, std::function<void(uint32_t)> preferred)
    : c_(c), surface_(surface), preferred_(std::move(preferred)) {
    const Globals& g = c_.globals();
    if (g.fractional_scale_manager) {
        fractional_ = wp_fractional_scale_manager_v1_get_fractional_scale(g.fractional_scale_manager, surface_);
        static const wp_fractional_scale_v1_listener listener = {.preferred_scale = &SurfaceScale::OnPreferredScale};
        wp_fractional_scale_v1_add_listener(fractional_, &listener, this);
    }
    if (g.viewporter) viewport_ = wp_viewporter_get_viewport(g.viewporter, surface_);
}

SurfaceScale::~SurfaceScale() {
    if (c_.gone()) return;
    if (fractional_) wp_fractional_scale_v1_destroy(fractional_);
    if (viewport_) wp_viewport_destroy(viewport_);
}

void SurfaceScale::Apply(const Density& density, Size program) {
    if (c_.gone()) return;
    if (density.buffer_scale() != buffer_scale_) {
        buffer_scale_ = density.buffer_scale();
        wl_surface_set_buffer_scale(surface_, buffer_scale_);
    }
    // A buffer of a fractional density is the output's own pixels: the viewport makes it the
    // surface's size. An empty surface, or a whole density, needs none.
    Size destination{-1, -1};
    if (!density.whole() && program.width > 0 && program.height > 0) destination = program;
    if (!viewport_ || (destination.width == destination_.width && destination.height == destination_.height)) return;
    destination_ = destination;
    wp_viewport_set_destination(viewport_, destination.width, destination.height);
}

void SurfaceScale::OnPreferredScale(void* data, wp_fractional_scale_v1*, uint32_t scale) {
    auto* s = static_cast<SurfaceScale*>(data);
    if (s->preferred_) s->preferred_(scale);
}

}  // namespace platform::wayland
