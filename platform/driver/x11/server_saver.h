// X11 driver: whether the server's own screen saver is on, which nothing is lifted over (a locker
// of another client's is told by the screen's windows, screen_windows.h).
#pragma once

#include "xlib.h"

#include "connection.h"

namespace platform::x11 {

class ServerSaver {
public:
    explicit ServerSaver(Connection& c);
    bool On();

private:
    Connection& c_;
    bool have_extension_ = false;
};

}  // namespace platform::x11
