// Control classes: registration, notifications, painting helpers, and the state controls keep.
#include "user/controls/controls.h"

#include "gdi/objects.h"
#include "state.h"
#include "user/paint/surfaces.h"
#include "user/windows/classes.h"
#include "user/windows/window_table.h"

namespace platform::user {

// Keeps the state of the built-in controls with their windows and gives them their common
// plumbing. ExtraOf creates a control's state in the window's extra on the first request; later
// requests find the same object, and one for another state type gets nullptr. PaintControl
// brackets a control's drawing with BeginPaint and EndPaint and hands it the surface, window and
// state together.
template <typename T>
T* ExtraOf(uint16_t hwnd) {
    Window* w = OwnWindow(hwnd);
    if (!w) return nullptr;
    if (!w->extra.has_value()) w->extra = T{};
    return std::any_cast<T>(&w->extra);
}

// The template's body is in this file, so a new state type needs its own line here, or callers
// elsewhere fail to link.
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
        // A name that is already registered is skipped, so calling this again is harmless.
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

const gdi::BitmapFont& ControlFont(const Window& w) {
    const gdi::BitmapFont* font = gdi::FontOf(w.font);
    return font ? *font : gdi::SystemFont();
}

LRESULT FontMessage(uint16_t hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = OwnWindow(hwnd);
    if (!w) return 0;
    if (message == WM_GETFONT) return w->font;
    // A handle that names no font is stored as 0, which makes ControlFont fall back to the system
    // font.
    w->font = gdi::FontOf(static_cast<uint16_t>(wParam)) ? static_cast<uint16_t>(wParam) : 0;
    if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

template <typename T>
void PaintControl(uint16_t hwnd, const ControlDraw<T>& draw) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    Surface* surface = SurfaceOf(hwnd);
    // Window and state are looked up after BeginPaint, so the pointers are not held across that
    // call.
    Window* w = OwnWindow(hwnd);
    T* state = ExtraOf<T>(hwnd);
    if (surface && w && state) {
        Point origin = ClientOriginInSurface(hwnd);
        Rect client = ClientRectInWindow(*w);
        ControlCanvas c{surface, Rect::FromSize(origin.x, origin.y, client.Width(), client.Height()),
                        ClientClipInSurface(hwnd)};
        draw(c, *w, *state);
        DamageSurface(hwnd, c.clip);
    }
    // Stands outside the test so that BeginPaint is matched even when nothing was drawn.
    EndPaint(hwnd, &ps);
}

template void PaintControl<ButtonState>(uint16_t, const ControlDraw<ButtonState>&);
template void PaintControl<StaticState>(uint16_t, const ControlDraw<StaticState>&);
template void PaintControl<EditState>(uint16_t, const ControlDraw<EditState>&);
template void PaintControl<ComboState>(uint16_t, const ControlDraw<ComboState>&);

}  // namespace platform::user
