// The platform's entry: brings the platform up on a driver, installs the program's resources, claims
// the single-instance lock (saying on standard error when another copy holds it), runs WINMAIN and,
// when it returns, destroys what windows are left.
#include "kernel/entry.h"

#include <cstdio>
#include <vector>

#include "kernel/modules.h"
#include "resources/resources.h"
#include "state.h"
#include "user/windows/lifecycle.h"
#include "windows.h"

namespace platform {

int RunProgram(std::unique_ptr<Driver> driver, const ResourceSet& resources, const std::string& command_line) {
    ScopedPlatform platform(std::move(driver));
    resources::Install(resources);
    HINSTANCE instance = kernel::ProgramInstance();
    HINSTANCE previous = 0;
    const std::string name = kernel::InstanceLockName();
    if (!State().driver->ClaimSingleInstance(name)) {
        // The program decides what to do about it; a user in a terminal learns why, whatever it shows.
        std::fprintf(stderr, "%s: another copy of %s is already running on this display\n", name.c_str(), name.c_str());
        previous = kernel::PreviousInstance();
    }
    std::vector<char> line(command_line.begin(), command_line.end());
    line.push_back('\0');
    int result = WINMAIN(instance, previous, line.data(), SW_SHOWNORMAL);
    user::Shutdown();
    return user::DisplayLost() ? 1 : result;
}

}  // namespace platform
