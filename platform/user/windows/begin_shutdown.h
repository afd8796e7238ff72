// Ending the program from inside USER: the driver reported the display gone or a request to end.
#pragma once

namespace platform::user {

// Destroys every window in order (so the program's WM_DESTROY handlers run), then makes
// GetMessage return 0 from now on.
void BeginShutdown();

}  // namespace platform::user
