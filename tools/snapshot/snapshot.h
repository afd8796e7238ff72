// The snapshot tool: runs the linked program on the virtual desktop through a short script (time
// passing, clicks, keys, other programs' windows) and writes the screen to PNG files.
// Each program's snapshot executable calls SnapshotMain from its main().
#pragma once

#include <functional>

namespace platform {

class VirtualDesktop;

// snapshot [SCRIPT] [-e LINE]...: runs the script file's lines, then each -e line, in order.
// `before_start` is called with the desktop just before the program starts (to connect clocks).
// Returns 0 on success, 1 when running failed, 2 for a bad command line or script.
int SnapshotMain(int argc, char** argv, std::function<void(VirtualDesktop&)> before_start = {});

}  // namespace platform
