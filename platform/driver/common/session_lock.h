// Display drivers: the single-instance lock of a Wayland session, which both drivers take there, so
// that a clock through XWayland and a native one exclude each other. It is an flock on a file in
// $XDG_RUNTIME_DIR named for the lock and for the compositor's socket; the kernel drops it when the
// process ends, however it ends.
#pragma once

#include <string>

namespace platform {

// The lock file for lock `name` in the session of the compositor socket `wayland_display`
// (WAYLAND_DISPLAY: a name in `runtime_dir` or an absolute path); empty when there is no session
// to key it by (no socket, or a relative one and no runtime directory).
std::string SessionLockPath(const std::string& name, const std::string& runtime_dir,
                            const std::string& wayland_display);

class SessionLock {
public:
    SessionLock() = default;
    ~SessionLock();
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;

    // True when this process now holds the lock at `path` (or already held it), or when it cannot
    // be taken at all (an empty path, a file that cannot be opened: said on standard error), so
    // that a broken runtime directory never keeps the program from starting. False when another
    // process holds it.
    bool Claim(const std::string& path);

private:
    int fd_ = -1;
};

// SessionLockPath from the environment (XDG_RUNTIME_DIR, WAYLAND_DISPLAY).
std::string SessionLockPathFromEnvironment(const std::string& name);

}  // namespace platform
