// The end of a program's windows: after WINMAIN returns, or when the display goes away or the
// process is asked to end.
#pragma once

namespace platform::user {

// Destroys every window of ours that is left, owned windows before their owners, each getting
// WM_DESTROY.
void Shutdown();

// True once the driver reported that the display is gone.
bool DisplayLost();

}  // namespace platform::user
