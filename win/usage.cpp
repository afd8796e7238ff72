// What `perchlin --help` and `perchlin --version` print; the platform's main() answers them before
// the clock starts, so they need no display. Every other argument is ignored.
#include "main/program_info.h"

#ifndef PERCHLIN_VERSION
#error "PERCHLIN_VERSION is set by the build"
#endif

const platform::ProgramInfo& platform::LinkedProgramInfo() {
    static const ProgramInfo info = {
        "perchlin " PERCHLIN_VERSION "\n",
        "Usage: perchlin [--help | --version]\n"
        "\n"
        "Perchlin is a small desktop clock: one line with the time, the date or a stopwatch\n"
        "at the top of the screen, lifted above the other windows once a second.\n"
        "It runs on the X display named by $DISPLAY and takes no other options.\n"
        "\n"
        "Click it to switch between time and date, right-click for the stopwatch,\n"
        "Ctrl+click for its configuration and help window; Esc or X shuts it off.\n"
        "\n"
        "Its settings are kept in PERCHLIN.INI in $PERCHLIN_WINDIR, else in\n"
        "$XDG_CONFIG_HOME/perchlin, else in ~/.config/perchlin.\n"
        "\n"
        "  --help     print this text and exit\n"
        "  --version  print the version and exit\n"
        "\n"
        "See perchlin(1) for all its mouse and key commands.\n",
    };
    return info;
}
