// GDI: tracing drawn text to the driver. The driver names surfaces by NativeWindow, which USER's
// window table knows for each top-level window.
#include "gdi/text_trace.h"

#include <string>

#include "state.h"
#include "user/window_table.h"

namespace platform::gdi {

void TraceDrawnText(uint16_t hwnd, std::string_view text) {
    user::Window* top = user::OwnWindow(user::TopLevelOf(hwnd));
    if (!top || !top->native) return;
    State().driver->TraceText(top->native, std::string(text));
}

}  // namespace platform::gdi
