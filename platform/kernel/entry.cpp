// The platform's entry: brings the platform up on a driver, installs the program's resources, claims
// the single-instance lock, runs WINMAIN and, when it returns, destroys what windows are left.
#include "kernel/entry.h"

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
    if (!State().driver->ClaimSingleInstance(kernel::InstanceLockName())) previous = kernel::PreviousInstance();
    std::vector<char> line(command_line.begin(), command_line.end());
    line.push_back('\0');
    int result = WINMAIN(instance, previous, line.data(), SW_SHOWNORMAL);
    user::Shutdown();
    return user::DisplayLost() ? 1 : result;
}

}  // namespace platform
