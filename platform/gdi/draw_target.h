// GDI: where a device context's drawing lands right now. A window context looks its surface up
// through USER on every call, so a context never holds a pointer that could outlive the window.
#pragma once

#include <cstdint>
#include <optional>

#include "base/geometry.h"
#include "base/surface.h"
#include "gdi/device_context.h"

namespace platform::gdi {

struct DrawTarget {
    Surface* surface = nullptr;
    Point origin;
    Rect clip;  // surface coordinates, already inside the surface
    uint16_t hwnd = 0;

    Rect ToSurface(const Rect& logical) const { return logical.Offset(origin.x, origin.y); }
    Point ToSurface(Point p) const { return {p.x + origin.x, p.y + origin.y}; }
};

// The surface a context draws on, or nothing for an information context or a window that has gone.
std::optional<DrawTarget> TargetOf(const DeviceContext& dc);

// Reports the changed `area` (surface coordinates) of the target's window to USER.
void Damage(const DrawTarget& target, const Rect& area);

}  // namespace platform::gdi
