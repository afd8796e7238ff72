// Wayland driver: the arrow, loaded once and shown on each entry.
#include "pointer_image.h"

#include <cstdlib>

namespace platform::wayland {

namespace {

int ThemeSize() {
    const char* size = std::getenv("XCURSOR_SIZE");
    int n = size ? std::atoi(size) : 0;
    // Unset, non-numeric (atoi gives 0), negative or above 256: each falls back to 24.
    return n > 0 && n <= 256 ? n : 24;
}

}  // namespace

void PointerImage::Load() {
    // Set before the attempt, so that a theme that fails to load is not searched for again on
    // every entry.
    loaded_ = true;
    // Size 24 at scale 2 asks for 48-pixel images. The theme is loaded once, so SetScale has to
    // come before the first Show.
    theme_ = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), ThemeSize() * scale_, c_.globals().shm);
    if (!theme_) return;
    wl_cursor* cursor = wl_cursor_theme_get_cursor(theme_, "left_ptr");
    if (!cursor) cursor = wl_cursor_theme_get_cursor(theme_, "default");
    if (cursor && cursor->image_count > 0) arrow_ = cursor->images[0];
}

PointerImage::~PointerImage() {
    if (surface_ && !c_.gone()) wl_surface_destroy(surface_);
    if (theme_) wl_cursor_theme_destroy(theme_);
}

void PointerImage::Show(wl_pointer* pointer, uint32_t serial) {
    if (!loaded_) Load();
    if (!arrow_ || c_.gone()) return;
    if (!surface_) surface_ = wl_compositor_create_surface(c_.globals().compositor);
    // The image is attached and committed once; later entries just set the cursor with their own
    // serial. Without a buffer the flag stays false, and the next entry tries again.
    if (!attached_) {
        wl_buffer* buffer = wl_cursor_image_get_buffer(arrow_);
        if (!buffer) return;
        if (scale_ > 1) wl_surface_set_buffer_scale(surface_, scale_);
        wl_surface_attach(surface_, buffer, 0, 0);
        wl_surface_damage_buffer(surface_, 0, 0, static_cast<int32_t>(arrow_->width),
                                 static_cast<int32_t>(arrow_->height));
        wl_surface_commit(surface_);
        attached_ = true;
    }
    // The hotspot is in image pixels but the request wants surface coordinates: 8 at scale 2 is
    // sent as 4.
    wl_pointer_set_cursor(pointer, serial, surface_, static_cast<int32_t>(arrow_->hotspot_x) / scale_,
                          static_cast<int32_t>(arrow_->hotspot_y) / scale_);
}

}  // namespace platform::wayland
