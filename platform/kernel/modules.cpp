// KERNEL's modules: the module table, GetModuleFileName, and the procedure instances of 16-bit
// Windows (which need no thunks here: a procedure is its own instance).
#include "kernel/modules.h"

#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "state.h"
#include "windows.h"

namespace platform::kernel {

namespace {

KernelState& Kernel() { return State().kernel; }

uint16_t AddModule(std::string path, bool foreign) {
    Module m;
    m.path = std::move(path);
    m.foreign = foreign;
    return Kernel().modules.Add(std::move(m));
}

}  // namespace

std::string ExecutablePath() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buf) return "";
    return std::string(buf, static_cast<size_t>(n));
}

std::string InstanceLockName() {
    std::string path = ExecutablePath();
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.empty() ? "program" : name;
}

uint16_t ProgramInstance() {
    KernelState& k = Kernel();
    if (!k.modules.Contains(k.program_instance)) k.program_instance = AddModule(ExecutablePath(), false);
    return k.program_instance;
}

uint16_t PreviousInstance() {
    KernelState& k = Kernel();
    if (!k.modules.Contains(k.previous_instance)) k.previous_instance = AddModule(ExecutablePath(), false);
    return k.previous_instance;
}

uint16_t ModuleForFile(const std::optional<std::string>& path) {
    if (!path || path->empty()) return 0;
    KernelState& k = Kernel();
    uint64_t now = ++k.uses;
    uint16_t oldest = 0;
    uint64_t oldest_use = UINT64_MAX;
    for (uint16_t h : k.modules.Handles()) {
        Module* m = k.modules.Get(h);
        if (!m->foreign) continue;
        if (m->path == *path) {
            m->last_use = now;
            return h;
        }
        if (m->last_use < oldest_use) {
            oldest_use = m->last_use;
            oldest = h;
        }
    }
    // A program that runs for days meets more programs than the table holds: the module asked for
    // least recently gives up its handle, which then fails like any stale one.
    if (k.modules.Full() && oldest != 0) k.modules.Remove(oldest);
    uint16_t h = AddModule(*path, true);
    if (Module* m = k.modules.Get(h)) m->last_use = now;
    return h;
}

}  // namespace platform::kernel

using platform::kernel::Module;

int WINAPI GetModuleFileName(HINSTANCE hInstance, LPSTR lpszFilename, int cbFileName) {
    if (!lpszFilename || cbFileName <= 0 || !platform::Started()) return 0;
    const Module* m = platform::State().kernel.modules.Get(hInstance);
    if (!m) return 0;
    size_t n = std::min(m->path.size(), static_cast<size_t>(cbFileName - 1));
    std::memcpy(lpszFilename, m->path.data(), n);
    lpszFilename[n] = '\0';
    return static_cast<int>(n);
}

FARPROC WINAPI MakeProcInstance(FARPROC lpProc, HINSTANCE hInstance) {
    (void)hInstance;  // every procedure already runs with its program's data
    return lpProc;
}

void WINAPI FreeProcInstance(FARPROC lpProc) {
    (void)lpProc;  // MakeProcInstance made nothing that needs freeing
}
