// The program's entry on the platform: bring the platform up on a driver, install the program's
// resources, claim the single-instance lock, run WINMAIN and shut down in order.
#pragma once

#include <memory>
#include <string>

#include "base/resource_set.h"
#include "driver/driver.h"

namespace platform {

// Runs the linked program's WINMAIN on `driver` with `command_line` and SW_SHOWNORMAL; hPrevInstance
// is non-zero when another instance holds the lock. Returns WINMAIN's result, or 1 when the display
// was lost.
int RunProgram(std::unique_ptr<Driver> driver, const ResourceSet& resources, const std::string& command_line);

}  // namespace platform
