// X11 driver: the Xlib headers, included once, with the three macro names that collide with the
// platform's own (None, FocusIn, FocusOut) turned into constants. Every driver file includes this
// instead of the X11 headers themselves.
#pragma once

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/scrnsaver.h>

namespace platform::x11 {
inline constexpr unsigned long kNone = None;
inline constexpr int kFocusInEvent = FocusIn;
inline constexpr int kFocusOutEvent = FocusOut;
}  // namespace platform::x11

#undef None
#undef FocusIn
#undef FocusOut
