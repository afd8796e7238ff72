// Wayland driver: margins from a rectangle.
#include "margins.h"

namespace platform::wayland {

Margins TopRightMargins(const Rect& rect, Size screen) {
    Margins m;
    m.top = rect.top;
    m.right = screen.width - rect.right;
    return m;
}

Margins BottomLeftMargins(const Rect& rect, Size screen) {
    Margins m;
    m.bottom = screen.height - rect.bottom;
    m.left = rect.left;
    return m;
}

}  // namespace platform::wayland
