// Display drivers: the session's lock file, taken with a non-blocking exclusive flock.
#include "session_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// A file name part: letters, digits, '-' and '.' kept, anything else (a slash above all) made '_'.
std::string FileNamePart(const std::string& text) {
    std::string out;
    for (char ch : text) {
        bool keep = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' ||
                    ch == '.';
        out += keep ? ch : '_';
    }
    return out;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string SessionLockPath(const std::string& name, const std::string& runtime_dir,
                            const std::string& wayland_display) {
    if (wayland_display.empty() || runtime_dir.empty() || runtime_dir[0] != '/') return {};
    // The socket as libwayland finds it, so that "wayland-1" and its full path are the same session.
    std::string socket = wayland_display[0] == '/' ? wayland_display : runtime_dir + "/" + wayland_display;
    return runtime_dir + "/" + FileNamePart(name) + ".session" + FileNamePart(socket) + ".lock";
}

std::string SessionLockPathFromEnvironment(const std::string& name) {
    return SessionLockPath(name, Environment("XDG_RUNTIME_DIR"), Environment("WAYLAND_DISPLAY"));
}

SessionLock::~SessionLock() {
    if (fd_ >= 0) close(fd_);
}

bool SessionLock::Claim(const std::string& path) {
    if (fd_ >= 0 || path.empty()) return true;
    // Not through a link: the runtime directory is the user's own, and the file is only ever ours.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::fprintf(stderr, "perchlin: cannot open the session lock %s: %s\n", path.c_str(), std::strerror(errno));
        return true;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) return false;
        std::fprintf(stderr, "perchlin: cannot lock %s: %s\n", path.c_str(), std::strerror(error));
        return true;
    }
    fd_ = fd;
    return true;
}

}  // namespace platform
