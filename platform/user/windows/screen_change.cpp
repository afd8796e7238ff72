// Following a change of the program's screen.
#include "user/windows/screen_change.h"

#include <algorithm>

#include "state.h"
#include "user/windows/desktop_icons.h"
#include "user/windows/window_table.h"
#include "windows.h"

namespace platform::user {

namespace {

int64_t AreaOn(const Rect& r, const Rect& screen) {
    Rect on = r.Intersect(screen);
    return on.Empty() ? 0 : static_cast<int64_t>(on.Width()) * on.Height();
}

// The nearest place for `r` wholly on the screen; where it is larger, its top left on the screen.
Rect NearestOn(const Rect& r, Size screen) {
    int left = std::max(0, std::min(r.left, screen.width - r.Width()));
    int top = std::max(0, std::min(r.top, screen.height - r.Height()));
    return Rect::FromSize(left, top, r.Width(), r.Height());
}

}  // namespace

void FollowScreenChange() {
    auto& u = Users();
    const Size before = u.screen;
    const Size now = State().driver->ScreenSize();
    u.screen = now;
    const Rect old_screen{0, 0, before.width, before.height};
    const Rect new_screen{0, 0, now.width, now.height};
    for (uint16_t hwnd : u.windows.Handles()) {
        Window* w = OwnWindow(hwnd);
        if (!w || !w->TopLevel() || w->destroying) continue;
        const Rect place = w->Iconic() ? w->restore_rect : w->rect;
        const int64_t shown = AreaOn(place, new_screen);
        const Rect nearest = NearestOn(place, now);
        bool placed = false;
        if ((shown < AreaOn(place, old_screen) || shown == 0) && nearest != place) {
            MoveWindow(hwnd, nearest.left, nearest.top, nearest.Width(), nearest.Height(), FALSE);
            w = OwnWindow(hwnd);
            if (!w) continue;
            placed = !w->Iconic();  // MoveWindow placed the surface; an iconic window's waits
        }
        if (!placed && w->native && !u.display_lost) State().driver->MoveSurface(w->native, w->rect);
    }
    PlaceDesktopIcons();
}

}  // namespace platform::user
