// X11 driver: reading the work area, checked against the screen.
#include "work_area.h"

#include <vector>

#include "properties.h"

namespace platform::x11 {

namespace {

constexpr size_t kMaxDesktops = 64;

}  // namespace

Rect WorkArea(Connection& c) {
    if (c.gone()) return {};
    Rect screen{0, 0, DisplayWidth(c.display(), c.screen()), DisplayHeight(c.display(), c.screen())};
    unsigned long desktop = ReadOneItem(c, c.root(), c.atoms().net_current_desktop, XA_CARDINAL).value_or(0);
    std::vector<unsigned long> areas;  // x, y, width, height for each desktop
    ReadStatus s = ReadItems(c, c.root(), c.atoms().net_workarea, XA_CARDINAL, 4 * kMaxDesktops, areas);
    // Whole groups of four count: 6 items give 6 / 4 = 1, so desktop 0 passes and desktop 1 gets
    // the full screen. This keeps a[3] inside the vector.
    if (s != ReadStatus::Ok || desktop >= areas.size() / 4) return screen;
    const unsigned long* a = &areas[desktop * 4];
    // Checked while still unsigned, before the casts to int: a negative coordinate arrives as a
    // huge value and is refused here, and x + width stays at or below 65534.
    if (a[0] > 0x7FFF || a[1] > 0x7FFF || a[2] > 0x7FFF || a[3] > 0x7FFF) return screen;
    Rect area = Rect::FromSize(static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2]),
                               static_cast<int>(a[3])).Intersect(screen);
    return area.Empty() ? screen : area;
}

}  // namespace platform::x11
