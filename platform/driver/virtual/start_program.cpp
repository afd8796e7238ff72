// Running the linked program's WINMAIN on the virtual desktop, through the platform's entry.
// Kept apart so that tests of the desktop alone need no WINMAIN.
#include "driver/virtual/virtual_desktop.h"
#include "kernel/entry.h"

namespace platform {

void VirtualDesktop::StartProgram(const ResourceSet& resources, const std::string& command_line) {
    const ResourceSet* set = &resources;
    Start([set, command_line](std::unique_ptr<Driver> driver) {
        return RunProgram(std::move(driver), *set, command_line);
    });
}

}  // namespace platform
