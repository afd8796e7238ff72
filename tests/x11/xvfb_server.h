// Tests of the X11 driver: a private Xvfb for one test, started on a free display and stopped
// by its process id when the test ends.
#pragma once

#include <sys/types.h>

#include <string>

namespace platform::x11::testing {

class XvfbServer {
public:
    // Starts Xvfb with one screen of the given size; started() tells whether it came up.
    explicit XvfbServer(int width = 640, int height = 480);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool started() const { return !display_.empty(); }
    const std::string& display() const { return display_; }
    const std::string& error() const { return error_; }
    // Ends the server at once (SIGKILL), as a crashed or vanished display.
    void Kill();

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

}  // namespace platform::x11::testing
