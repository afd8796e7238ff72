// GDI: the objects a program creates and selects into device contexts: brushes, pens and fonts.
#pragma once

#include <cstdint>
#include <variant>

#include "gdi/fonts.h"

namespace platform::gdi {

struct Brush {
    bool hollow = false;  // NULL_BRUSH: paints nothing
    uint32_t color = 0;   // COLORREF
};

struct Pen {
    int style = 0;  // PS_SOLID or PS_NULL
    int width = 1;
    uint32_t color = 0;  // COLORREF
};

struct Font {
    const BitmapFont* strike = nullptr;
};

struct GdiObject {
    std::variant<Brush, Pen, Font> value;
    bool stock = false;  // stock objects live as long as the platform; DeleteObject leaves them
};

}  // namespace platform::gdi
