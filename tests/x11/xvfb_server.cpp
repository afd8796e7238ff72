// Tests of the X11 driver: starting and stopping a private Xvfb.
#include "xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>

namespace platform::x11::testing {

namespace {

constexpr int kStartDeadlineMs = 30000;  // generous: a loaded CI machine starts servers slowly

int64_t NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace

XvfbServer::XvfbServer(int width, int height) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error_ = "pipe failed";
        return;
    }
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid_ = fork();
    if (pid_ == 0) {
        // Xvfb writes the display number it chose to this descriptor once it accepts clients.
        dup2(fds[1], 3);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 2);
        // Termination signals may be blocked in this process (the driver reads them); not in the server.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        error_ = "fork failed";
        return;
    }
    std::string number;
    int64_t deadline = NowMs() + kStartDeadlineMs;
    while (number.find('\n') == std::string::npos) {
        int64_t left = deadline - NowMs();
        pollfd p{fds[0], POLLIN, 0};
        if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) break;
        char buffer[32];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        number.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        error_ = "Xvfb did not start (is the xvfb package installed?)";
        Kill();
        return;
    }
    display_ = std::string(":").append(number, 0, number.find('\n'));
}

void XvfbServer::Kill() {
    if (pid_ <= 0) return;
    // Killed outright, the server leaves its socket file (and lock, if it made one) in /tmp. They go
    // first, while the live server still holds the display, so that no other server has taken it.
    if (!display_.empty()) {
        const std::string number = display_.substr(1);
        unlink(("/tmp/.X11-unix/X" + number).c_str());
        unlink(("/tmp/.X" + number + "-lock").c_str());
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

XvfbServer::~XvfbServer() { Kill(); }

}  // namespace platform::x11::testing
