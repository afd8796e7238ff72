// Shutting the program's windows down in order.
#include "user/windows/lifecycle.h"

#include "state.h"
#include "user/windows/begin_shutdown.h"
#include "user/windows/window_table.h"
#include "windows.h"

namespace platform::user {

namespace {

void DestroyEverything() {
    // Windows without an owner go one by one; DestroyWindow takes what each owns first.
    for (int guard = 0; guard < 1024; ++guard) {
        uint16_t next = 0;
        for (uint16_t h : Users().windows.Handles()) {
            Window* w = OwnWindow(h);
            if (w && w->TopLevel() && !w->destroying && !OwnWindow(w->owner)) {
                next = h;
                break;
            }
        }
        if (!next) return;
        DestroyWindow(next);
    }
}

}  // namespace

void Shutdown() {
    if (!Started()) return;
    DestroyEverything();
}

bool DisplayLost() { return Started() && Users().display_lost; }

void BeginShutdown() {
    auto& u = Users();
    if (u.shutting_down || u.ending) return;
    // A message box that a WM_DESTROY handler shows now (a failed save) must not wait for a user
    // who is no longer there, nor a second request to end start the destruction again.
    u.ending = true;
    DestroyEverything();
    u.shutting_down = true;
}

}  // namespace platform::user
