// GDI: DrawIcon, the picture of an icon handle drawn with its transparency mask.
#include "gdi/draw_target.h"
#include "gdi/objects.h"
#include "gdi/renderer.h"
#include "resources/resources.h"
#include "windows.h"

// Draws an icon with its top-left corner at a logical point: the point is mapped to the surface,
// the blit is clipped to the context, and the icon's whole rectangle goes to Damage, which trims
// it to that clip.
BOOL WINAPI DrawIcon(HDC hdc, int x, int y, HICON hicon) {
    platform::gdi::DeviceContext* dc = platform::gdi::ContextOf(hdc);
    const platform::IconImage* icon = platform::resources::IconImageOf(hicon);
    if (!dc || !icon) return FALSE;
    auto target = platform::gdi::TargetOf(*dc);
    if (!target) return FALSE;
    platform::Point at = target->ToSurface(platform::Point{x, y});
    platform::gdi::render::BlitIcon(*target->surface, target->clip, *icon, at.x, at.y);
    platform::gdi::Damage(*target, platform::Rect::FromSize(at.x, at.y, icon->width, icon->height));
    return TRUE;
}
