// X11 driver: sending through Xlib's own sending routine. Xlib's internal header defines min and
// max, so it stays in this file alone.
#include <X11/Xlibint.h>

#include "unsent_requests.h"

namespace platform::x11 {

void SendUnsent(Display* d) {
    // The clock's one thread makes every Xlib call, so an empty buffer may be seen without the lock.
    if (d->bufptr == d->buffer) return;
    LockDisplay(d);
    if (d->bufptr != d->buffer) _XSend(d, nullptr, 0);
    UnlockDisplay(d);
}

}  // namespace platform::x11
