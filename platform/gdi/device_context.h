// GDI: a device context: where drawing goes (a window's surface, or nowhere for an information
// context) and the attributes drawing uses (selected objects, colours, background mode, pen position).
#pragma once

#include <cstdint>

#include "base/geometry.h"

namespace platform::gdi {

struct DeviceContext {
    enum class Kind {
        Window,       // draws on a window's surface through user::SurfaceOf
        Information,  // CreateIC and CreateDC("DISPLAY"): metrics only, drawing fails
    };
    Kind kind = Kind::Information;
    uint16_t hwnd = 0;
    Point origin;  // where the context's (0, 0) lies on the surface
    Rect clip;     // surface coordinates

    uint16_t brush = 0;
    uint16_t pen = 0;
    uint16_t font = 0;
    uint32_t text_color = 0x000000;  // COLORREF
    uint32_t bk_color = 0xFFFFFF;
    int bk_mode = 2;                 // OPAQUE
    Point pen_position;              // logical coordinates
};

}  // namespace platform::gdi
