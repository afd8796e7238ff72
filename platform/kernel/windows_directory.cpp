// KERNEL's Windows directory: where a program keeps its settings. It is $PERCHLIN_WINDIR when set,
// else $XDG_CONFIG_HOME/perchlin, else $HOME/.config/perchlin; the last directory of the path (and
// a missing config directory above it) is made, private to the user, when it does not exist yet.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "windows.h"

namespace {

constexpr mode_t kPrivateDirectory = 0700;

std::optional<std::string> Variable(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    return std::string(v);
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes `path` (one level: its parent must exist) as a private directory unless it is one already.
bool EnsureDirectory(const std::string& path) {
    if (IsDirectory(path)) return true;
    if (mkdir(path.c_str(), kPrivateDirectory) != 0) return errno == EEXIST && IsDirectory(path);
    // The umask may have taken more than the group and other bits; the owner needs all three.
    return chmod(path.c_str(), kPrivateDirectory) == 0;
}

std::optional<std::string> SettingsDirectory() {
    if (std::optional<std::string> dir = Variable("PERCHLIN_WINDIR")) {
        std::string path = WithoutTrailingSlashes(*dir);
        if (path.front() != '/') {
            char cwd[4096];
            if (!getcwd(cwd, sizeof cwd)) return std::nullopt;
            path = WithoutTrailingSlashes(std::string(cwd) + "/" + path);
        }
        if (!EnsureDirectory(path)) return std::nullopt;
        return path;
    }
    std::string config;
    if (std::optional<std::string> xdg = Variable("XDG_CONFIG_HOME"); xdg && xdg->front() == '/') {
        config = WithoutTrailingSlashes(*xdg);
    } else if (std::optional<std::string> home = Variable("HOME"); home && home->front() == '/') {
        std::string home_dir = WithoutTrailingSlashes(*home);
        if (!IsDirectory(home_dir)) return std::nullopt;
        config = (home_dir == "/" ? "" : home_dir) + "/.config";
    } else {
        return std::nullopt;
    }
    if (!EnsureDirectory(config)) return std::nullopt;
    std::string path = (config == "/" ? "" : config) + "/perchlin";
    if (!EnsureDirectory(path)) return std::nullopt;
    return path;
}

}  // namespace

UINT WINAPI GetWindowsDirectory(LPSTR lpszSysPath, UINT cbSysPath) {
    if (lpszSysPath && cbSysPath > 0) lpszSysPath[0] = '\0';
    std::optional<std::string> dir = SettingsDirectory();
    // A path that does not fit is refused whole: a cut path would name another directory.
    if (!dir || !lpszSysPath || dir->size() + 1 > cbSysPath) return 0;
    std::memcpy(lpszSysPath, dir->c_str(), dir->size() + 1);
    return static_cast<UINT>(dir->size());
}
