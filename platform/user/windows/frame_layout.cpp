// Frame layout: the frame and caption a style gives, and what each point of a window is.
#include "user/windows/frame_layout.h"

#include <algorithm>

#include "windows.h"

namespace platform::user {

namespace {

// Works out from a window's style and size where its frame, caption and client area lie, and which
// of them a point hits. LayoutFor turns the style into thicknesses, the rectangle functions cut
// the window up with them, and HitTestFrame asks these in turn.
bool HasCaption(uint32_t style) { return (style & WS_CAPTION) == WS_CAPTION; }

}  // namespace

FrameLayout LayoutFor(uint32_t style) {
    FrameLayout l;
    bool top_level = (style & WS_CHILD) == 0;
    // The first match wins. DS_MODALFRAME counts only for top-level windows, as a child's low
    // style bits belong to its control class.
    if (top_level && (style & DS_MODALFRAME))
        l.frame = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_THICKFRAME)
        l.frame = GetSystemMetrics(SM_CXFRAME);
    else if ((style & WS_CAPTION) == WS_DLGFRAME)
        l.frame = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        l.frame = GetSystemMetrics(SM_CXBORDER);
    if (HasCaption(style)) {
        // 20 - 1 gives a bar of 19 rows.
        l.caption = GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
        l.sysmenu_box = (style & WS_SYSMENU) != 0;
    }
    return l;
}

Rect ClientArea(uint32_t style, int width, int height) {
    FrameLayout l = LayoutFor(style);
    Rect r{l.frame, l.frame + l.caption, width - l.frame, height - l.frame};
    // Keeps the area from turning inside out: width 6 with a frame of 4 gives left 4 and right 2,
    // raised to 4.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

Rect CaptionRect(uint32_t style, int width, int height) {
    FrameLayout l = LayoutFor(style);
    if (!l.caption) return {};
    return Rect{l.frame, l.frame, width - l.frame, std::min(height, l.frame + l.caption)};
}

Rect SysMenuBoxRect(uint32_t style, int width, int height) {
    FrameLayout l = LayoutFor(style);
    Rect caption = CaptionRect(style, width, height);
    if (!l.sysmenu_box || caption.Empty()) return {};
    // A square as tall as the caption bar without its separator, at the bar's left end.
    int side = caption.Height() - 1;
    return Rect{caption.left, caption.top, std::min(caption.right, caption.left + side), caption.top + side};
}

int HitTestFrame(uint32_t style, int width, int height, Point p) {
    Rect window{0, 0, width, height};
    if (!window.Contains(p)) return HTNOWHERE;
    if (ClientArea(style, width, height).Contains(p)) return HTCLIENT;
    // The box lies inside the caption bar, so it has to be tested first.
    if (SysMenuBoxRect(style, width, height).Contains(p)) return HTSYSMENU;
    if (CaptionRect(style, width, height).Contains(p)) return HTCAPTION;
    return HTBORDER;
}

}  // namespace platform::user
