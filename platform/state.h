// The platform's one state: the driver and what USER, GDI and KERNEL keep between calls.
#pragma once

#include <memory>

#include "driver/driver.h"
#include "gdi/gdi_state.h"
#include "kernel/kernel_state.h"
#include "resources/resources_state.h"
#include "user/state/user_state.h"

namespace platform {

struct PlatformState {
    explicit PlatformState(std::unique_ptr<Driver> d) : driver(std::move(d)) {
        if (driver) user.screen = driver->ScreenSize();
    }
    std::unique_ptr<Driver> driver;
    gdi::GdiState gdi;
    kernel::KernelState kernel;
    resources::ResourcesState resources;
    user::UserState user;
};

// The state of the running platform. Only valid between Start and Stop.
PlatformState& State();
bool Started();

// Brings the platform up on a driver for the lifetime of this object.
class ScopedPlatform {
public:
    explicit ScopedPlatform(std::unique_ptr<Driver> driver);
    ~ScopedPlatform();
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;
};

}  // namespace platform
