// Top-level surfaces: the pixels GDI draws into, what changed in them, and presenting the changes
// to the driver before the program waits for input.
#include "user/paint/surfaces.h"

#include "state.h"
#include "user/paint/painting.h"
#include "user/paint/present.h"
#include "user/windows/window_table.h"

namespace platform::user {

Surface* SurfaceOf(uint16_t hwnd) {
    if (!Started()) return nullptr;
    Window* top = OwnWindow(TopLevelOf(hwnd));
    if (!top || top->surface.Empty()) return nullptr;
    return &top->surface;
}

void DamageSurface(uint16_t hwnd, const Rect& rect) {
    if (!Started()) return;
    Window* top = OwnWindow(TopLevelOf(hwnd));
    if (!top) return;
    top->damage = top->damage.Union(rect.Intersect(top->surface.Bounds()));
}

NativeWindow NativeOf(uint16_t hwnd) {
    if (!Started()) return 0;
    Window* top = OwnWindow(TopLevelOf(hwnd));
    return top ? top->native : 0;
}

void PresentDamage() {
    auto& u = Users();
    if (u.display_lost) return;
    PaintFrames();
    for (uint16_t h : u.windows.Handles()) {
        Window* w = OwnWindow(h);
        if (!w || !w->TopLevel() || !w->Visible() || w->damage.Empty()) continue;
        Rect dirty = w->damage;
        w->damage = {};
        State().driver->Present(w->native, w->surface, dirty);
    }
}

}  // namespace platform::user
