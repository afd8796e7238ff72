// X11 driver: the server's screen saver, through its extension.
#include "server_saver.h"

namespace platform::x11 {

ServerSaver::ServerSaver(Connection& c) : c_(c) {
    int event_base = 0, error_base = 0;
    if (!c.gone()) have_extension_ = XScreenSaverQueryExtension(c.display(), &event_base, &error_base);
}

bool ServerSaver::On() {
    if (!have_extension_ || c_.gone()) return false;
    XScreenSaverInfo info{};
    ErrorTrap trap(c_);
    c_.NoteRoundTrips();
    if (!XScreenSaverQueryInfo(c_.display(), c_.root(), &info)) return false;
    return info.state == ScreenSaverOn;
}

}  // namespace platform::x11
