// The snapshot tool: runs the linked program on the virtual desktop through a short script (time
// passing, clicks, keys, other programs' windows) and writes the screen to PNG files.
// Each program's snapshot executable calls SnapshotMain from its main().
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

class VirtualDesktop;

// A script command of the program's own (for example one that sets the program's state so that a
// picture can show it). Its name must not be one of the tool's commands.
struct SnapshotCommand {
    std::string name;   // the first word of its lines, lower case
    std::string usage;  // its words, for the help text: "HH:MM:SS AM|PM"
    std::string help;   // one line on what it does
    bool before_start = false;  // true: only before the program starts; false: while it runs
    // Checks the words after the name when the script is read: what is wrong with them, or "".
    std::function<std::string(const std::vector<std::string>& args)> check;
    // Does it (while the program waits for input, unless before_start): what went wrong, or "".
    std::function<std::string(VirtualDesktop& desktop, const std::vector<std::string>& args)> run;
};

// snapshot [SCRIPT] [-e LINE]...: runs the script file's lines, then each -e line, in order.
// `before_start` is called with the desktop just before the program starts (to connect clocks).
// `commands` are the program's own script commands.
// Returns 0 on success, 1 when running failed, 2 for a bad command line or script.
int SnapshotMain(int argc, char** argv, std::function<void(VirtualDesktop&)> before_start = {},
                 const std::vector<SnapshotCommand>& commands = {});

}  // namespace platform
