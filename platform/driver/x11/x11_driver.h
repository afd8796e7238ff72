// The X11 display driver: our top-level windows as real X windows on the user's desktop.
// OpenDisplayDriver connects to $DISPLAY; everything else goes through platform::Driver.
#pragma once

#include <memory>
#include <string>

#include "driver/driver.h"

namespace platform::x11 {

// The driver on the display named by $DISPLAY, or nullptr with `error` saying why it could not be
// opened (a reason alone, such as "DISPLAY is not set", for the caller to put in its message).
std::unique_ptr<platform::Driver> OpenDisplayDriver(std::string& error);

// The same on a named display (tests use their own private server).
std::unique_ptr<platform::Driver> OpenDisplayDriverOn(const std::string& display_name, std::string& error);

}  // namespace platform::x11
