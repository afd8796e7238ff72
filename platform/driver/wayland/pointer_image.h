// Wayland driver: the pointer's image over our surfaces. A Wayland client shows its own pointer
// image where the pointer enters it; ours is the arrow, from the user's cursor theme
// (XCURSOR_THEME, XCURSOR_SIZE) or libwayland-cursor's own, drawn at the buffers' scale.
#pragma once

#include <wayland-client.h>
#include <wayland-cursor.h>

#include "connection.h"

namespace platform::wayland {

class PointerImage {
public:
    explicit PointerImage(Connection& c) : c_(c) {}
    ~PointerImage();
    PointerImage(const PointerImage&) = delete;
    PointerImage& operator=(const PointerImage&) = delete;

    // The buffers' scale, once the outputs are known.
    void SetScale(int scale) { scale_ = scale < 1 ? 1 : scale; }
    // The pointer entered one of our surfaces with this serial: it shows the arrow (loaded the
    // first time).
    void Show(wl_pointer* pointer, uint32_t serial);

private:
    Connection& c_;
    void Load();

    int scale_ = 1;
    bool loaded_ = false;
    wl_cursor_theme* theme_ = nullptr;
    wl_cursor_image* arrow_ = nullptr;
    wl_surface* surface_ = nullptr;
    bool attached_ = false;
};

}  // namespace platform::wayland
