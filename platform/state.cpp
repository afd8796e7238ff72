// The platform's one state.
#include "state.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
// Holds the one platform state: ScopedPlatform's constructor fills it and its destructor empties
// it. State aborts the process when there is none, so callers that may run outside that span ask
// Started first.
std::unique_ptr<PlatformState> g_state;
}

PlatformState& State() {
    if (!g_state) {
        std::fprintf(stderr, "perchlin: the platform was used before it was started\n");
        std::abort();
    }
    return *g_state;
}

bool Started() { return g_state != nullptr; }

ScopedPlatform::ScopedPlatform(std::unique_ptr<Driver> driver) {
    g_state = std::make_unique<PlatformState>(std::move(driver));
}

ScopedPlatform::~ScopedPlatform() { g_state.reset(); }

}  // namespace platform
