// X11 driver: sending the requests Xlib holds without reading anything back.
#pragma once

#include "xlib.h"

namespace platform::x11 {

// Hands Xlib's buffered requests to the socket; no system call when none wait. XFlush does the
// same and then reads the socket for events, which finds nothing nearly every time.
void SendBuffered(Display* d);

}  // namespace platform::x11
