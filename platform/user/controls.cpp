// Control classes: registration, notifications, painting helpers, and the state controls keep.
#include "user/controls.h"

#include "state.h"
#include "user/classes.h"
#include "user/surfaces.h"
#include "user/window_table.h"

namespace platform::user {

// Registers the control classes and gives their procedures shared help: state kept per window,
// notices to the parent and a bracket around painting. ExtraOf makes a window's state on first
// use, so a procedure can ask for it on any message; it gives null when the window is gone or
// holds another type. BeginControlPaint and EndControlPaint go in pairs around the drawing.
template <typename T>
T* ExtraOf(uint16_t hwnd) {
    Window* w = OwnWindow(hwnd);
    if (!w) return nullptr;
    if (!w->extra.has_value()) w->extra = T{};
    return std::any_cast<T>(&w->extra);
}

// The template's body is in this file, so a state type used from other files needs its
// instantiation here or linking fails.
template ButtonState* ExtraOf<ButtonState>(uint16_t);
template StaticState* ExtraOf<StaticState>(uint16_t);
template EditState* ExtraOf<EditState>(uint16_t);
template ComboState* ExtraOf<ComboState>(uint16_t);

void RegisterControlClasses() {
    struct Entry {
        const char* name;
        UINT style;
        WINDOWPROC proc;
    };
    const Entry entries[] = {{"BUTTON", CS_DBLCLKS, &ButtonProc},
                             {"STATIC", 0, &StaticProc},
                             {"EDIT", CS_DBLCLKS, &EditProc},
                             {"COMBOBOX", CS_DBLCLKS, &ComboProc}};
    for (const auto& e : entries) {
        // A name that is already known is skipped, so a second call does not register the class
        // again.
        if (FindClass(e.name) >= 0) continue;
        WNDCLASS wc{};
        wc.style = e.style;
        wc.lpfnWndProc = e.proc;
        wc.lpszClassName = e.name;
        RegisterClass(&wc);
    }
}

void NotifyParent(uint16_t control, uint16_t code) {
    Window* w = OwnWindow(control);
    if (!w || w->TopLevel()) return;
    SendTo(w->parent, WM_COMMAND, w->id, MAKELPARAM(control, code));
}

const gdi::BitmapFont& ControlFont() { return gdi::DialogFont(); }

ControlCanvas BeginControlPaint(uint16_t hwnd, PAINTSTRUCT& ps) {
    BeginPaint(hwnd, &ps);
    ControlCanvas c;
    c.surface = SurfaceOf(hwnd);
    Window* w = OwnWindow(hwnd);
    if (!c.surface || !w) {
        // A null surface tells the painter to draw nothing; EndControlPaint must still be called,
        // since BeginPaint has already run.
        c.surface = nullptr;
        return c;
    }
    Point o = ClientOriginInSurface(hwnd);
    Rect client = ClientRectInWindow(*w);
    c.client = Rect::FromSize(o.x, o.y, client.Width(), client.Height());
    c.clip = ClientClipInSurface(hwnd);
    return c;
}

void EndControlPaint(uint16_t hwnd, PAINTSTRUCT& ps, const ControlCanvas& canvas) {
    if (canvas.surface) DamageSurface(hwnd, canvas.clip);
    EndPaint(hwnd, &ps);
}

}  // namespace platform::user
