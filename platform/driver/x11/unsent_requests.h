// X11 driver: whether Xlib holds requests it has not sent yet.
#pragma once

#include "xlib.h"

namespace platform::x11 {

// True when requests wait in Xlib's buffer, so a flush has something to send.
bool HasUnsentRequests(Display* d);

}  // namespace platform::x11
