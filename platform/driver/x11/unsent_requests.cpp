// X11 driver: a look into Xlib's output buffer. Xlib's internal header defines min and max, so it
// stays in this file alone.
#include <X11/Xlibint.h>

#include "unsent_requests.h"

namespace platform::x11 {

bool HasUnsentRequests(Display* d) {
    LockDisplay(d);
    bool waiting = d->bufptr != d->buffer;
    UnlockDisplay(d);
    return waiting;
}

}  // namespace platform::x11
