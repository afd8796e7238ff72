// GDI: naming the text drawn on a window to the driver (Driver::TraceText), so that tests on the
// virtual desktop can read what a program wrote without reading it back from pixels.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform::gdi {

// Tells the driver that `text` was drawn on `hwnd`'s top-level surface.
void TraceDrawnText(uint16_t hwnd, std::string_view text);

}  // namespace platform::gdi
