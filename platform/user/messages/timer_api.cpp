// Timers and time: SetTimer, KillTimer, GetTickCount, GetCurrentTime.
#include "state.h"
#include "user/messages/event_pump.h"
#include "user/windows/window_table.h"
#include "windows.h"

using namespace platform;
using namespace platform::user;

// Passes the timer calls to the shared timer table and reads ticks from the driver's monotonic
// clock; TakeMessage later turns due timers into WM_TIMER.
UINT WINAPI SetTimer(HWND hwnd, UINT id, UINT timeout, TIMERPROC proc) {
    if (!Started()) return 0;
    if (hwnd != 0 && !OwnWindow(hwnd)) return 0;
    return Users().timers.Set(hwnd, id, timeout, proc, Now());
}

BOOL WINAPI KillTimer(HWND hwnd, UINT id) {
    if (!Started()) return FALSE;
    return Users().timers.Kill(hwnd, id) ? TRUE : FALSE;
}

DWORD WINAPI GetTickCount(void) {
    if (!Started()) return 0;
    // The cast keeps 32 bits, so the count wraps about every 49.7 days.
    return static_cast<DWORD>(State().driver->MonotonicMs());
}

DWORD WINAPI GetCurrentTime(void) { return GetTickCount(); }
