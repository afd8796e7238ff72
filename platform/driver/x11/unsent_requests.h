// X11 driver: sending the requests Xlib holds without reading anything back.
#pragma once

#include "xlib.h"

namespace platform::x11 {

// Hands Xlib's buffered requests to the socket, with no system call when none wait. XFlush does
// the same and then looks for events; the wait loop does that once before it sleeps.
void SendUnsent(Display* d);

}  // namespace platform::x11
