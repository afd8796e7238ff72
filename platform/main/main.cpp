// The program's main(): answers --help and --version, picks the display driver, runs the linked
// program's WINMAIN on it through the platform's entry, and returns WINMAIN's result as the exit
// status. Every other argument goes to WINMAIN's command line.
//   PERCHLIN_DRIVER=virtual  an in-memory virtual desktop, for smoke tests only: nothing advances
//                            its time, so the program just runs until SIGTERM, SIGINT or SIGHUP,
//                            which reach it as a request to end.
//   PERCHLIN_DRIVER=wayland  the Wayland compositor named by $WAYLAND_DISPLAY.
//   PERCHLIN_DRIVER=x11      the X11 display named by $DISPLAY.
//   otherwise                Wayland where $WAYLAND_DISPLAY names a compositor that offers layer
//                            shell (which keeps a window above the others), else X11 (XWayland on
//                            the other Wayland desktops).
#include <pthread.h>
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/resource_set.h"
#include "driver/virtual/virtual_desktop.h"
#include "driver/wayland/wayland_driver.h"
#include "driver/x11/x11_driver.h"
#include "kernel/entry.h"
#include "main/program_info.h"

namespace {

// WINMAIN's command line: the arguments after the program's name, joined by blanks.
std::string CommandLine(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

// The text --help or --version asks for (the first of them on the command line), or null.
const char* AnswerAsked(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) return platform::LinkedProgramInfo().usage;
        if (std::strcmp(argv[i], "--version") == 0) return platform::LinkedProgramInfo().version;
    }
    return nullptr;
}

// Prints the answer; a failed write (a full disk, a closed pipe) is an error, not a silent success.
int PrintAnswer(const char* text) {
    if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "perchlin: cannot write to standard output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

int RunOnVirtualDesktop(const std::string& command_line) {
    // Blocked before the program thread starts, so that only sigwait below receives them.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    platform::VirtualDesktop desktop;
    desktop.StartProgram(platform::ProgramResources(), command_line);
    if (desktop.Running()) {
        int signal_number = 0;
        sigwait(&ending, &signal_number);
        return desktop.Terminate();
    }
    return desktop.ExitCode();
}

// The driver PERCHLIN_DRIVER names, or the one the session offers; nullptr once it has said on
// standard error why none can run.
std::unique_ptr<platform::Driver> OpenChosenDriver(const std::string& forced) {
    std::string wayland_error;
    if (forced == "wayland") {
        if (auto driver = platform::wayland::OpenDisplayDriver(wayland_error)) return driver;
        std::fprintf(stderr, "perchlin: cannot use the Wayland driver: %s\n", wayland_error.c_str());
        return nullptr;
    }
    if (!forced.empty() && forced != "x11") {
        std::fprintf(stderr, "perchlin: PERCHLIN_DRIVER must be x11, wayland or virtual, not \"%s\"\n",
                     forced.c_str());
        return nullptr;
    }
    const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
    if (forced.empty() && wayland_display && *wayland_display) {
        if (auto driver = platform::wayland::OpenDisplayDriver(wayland_error)) return driver;
    }
    std::string error;
    if (auto driver = platform::x11::OpenDisplayDriver(error)) return driver;
    // One line: the X display's reason, and the Wayland session's where one was tried.
    if (wayland_error.empty())
        std::fprintf(stderr, "perchlin: cannot open the X display: %s\n", error.c_str());
    else
        std::fprintf(stderr, "perchlin: cannot open the X display (%s), nor use the Wayland session (%s)\n",
                     error.c_str(), wayland_error.c_str());
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* answer = AnswerAsked(argc, argv)) return PrintAnswer(answer);
    const std::string command_line = CommandLine(argc, argv);
    const char* driver_name = std::getenv("PERCHLIN_DRIVER");
    if (driver_name && std::strcmp(driver_name, "virtual") == 0) return RunOnVirtualDesktop(command_line);

    std::unique_ptr<platform::Driver> driver = OpenChosenDriver(driver_name ? driver_name : "");
    if (!driver) return 1;
    return platform::RunProgram(std::move(driver), platform::ProgramResources(), command_line);
}
