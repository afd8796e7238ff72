// GDI: tracing drawn text to the driver. The driver names surfaces by NativeWindow, which USER
// gives for each window.
#include "gdi/text_trace.h"

#include <string>

#include "state.h"
#include "user/paint/surfaces.h"

namespace platform::gdi {

void TraceDrawnText(uint16_t hwnd, std::string_view text) {
    NativeWindow native = user::NativeOf(hwnd);
    if (!native) return;
    State().driver->TraceText(native, text);
}

}  // namespace platform::gdi
