// X11 driver: reading the whole screen's state. Under a window manager EWMH says which window is
// active and how they are stacked; without one the focus and the root's children say it.
// Every read is bounded and survives a window that disappears while it is being read.
#include "screen_windows.h"

#include <unistd.h>

#include <array>
#include <deque>
#include <vector>

#include "properties.h"

namespace platform::x11 {

namespace {

constexpr size_t kMaxHostName = 255;
constexpr int kMaxTreeSearch = 64;  // windows looked into when searching a frame for its client

// The children of a window, bottom first; empty when it is gone.
std::vector<Window> ChildrenOf(Connection& c, Window w, Window* parent = nullptr) {
    std::vector<Window> out;
    if (c.gone()) return out;
    ErrorTrap trap(c);
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(c.display(), w, &root, &up, &children, &count)) return out;
    out.assign(children, children + count);
    if (children) XFree(children);
    if (parent) *parent = up;
    return out;
}

}  // namespace

ScreenWindows::ScreenWindows(Connection& c) : c_(c) {
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (XResQueryExtension(c.display(), &event_base, &error_base) &&
        XResQueryVersion(c.display(), &major, &minor))
        have_xres_ = major > 1 || (major == 1 && minor >= 2);  // client ids came with 1.2
}

bool ScreenWindows::WindowManagerRuns() {
    const Atom check = c_.atoms().net_supporting_wm_check;
    auto child = ReadOneItem(c_, c_.root(), check, XA_WINDOW);
    if (!child || *child == 0) return false;
    auto self = ReadOneItem(c_, static_cast<Window>(*child), check, XA_WINDOW);
    return self && *self == *child;  // a stale property left by a window manager that has gone fails here
}

Window ScreenWindows::ClientOf(Window frame) {
    // The first window, breadth first, that carries WM_STATE; the frame itself when none does.
    std::deque<Window> queue{frame};
    for (int looked = 0; !queue.empty() && looked < kMaxTreeSearch; ++looked) {
        Window w = queue.front();
        queue.pop_front();
        std::vector<unsigned long> state;
        ReadStatus s = ReadItems(c_, w, c_.atoms().wm_state, c_.atoms().wm_state, 2, state);
        if (s == ReadStatus::Ok || s == ReadStatus::TooLarge) return w;
        if (s == ReadStatus::Failed) return 0;  // it vanished
        for (Window child : ChildrenOf(c_, w)) queue.push_back(child);
    }
    return frame;
}

Window ScreenWindows::TopLevelOf(Window w) {
    for (int depth = 0; w && w != c_.root() && depth < 256; ++depth) {
        Window parent = 0;
        ChildrenOf(c_, w, &parent);
        if (parent == 0) return 0;  // gone
        if (parent == c_.root()) return w;
        w = parent;
    }
    return 0;
}

Window ScreenWindows::Active() {
    if (c_.gone()) return 0;
    if (WindowManagerRuns()) {
        auto active = ReadOneItem(c_, c_.root(), c_.atoms().net_active_window, XA_WINDOW);
        if (active) return static_cast<Window>(*active);
    }
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(c_.display(), &focus, &revert);
    if (focus == PointerRoot) {
        // The keyboard follows the pointer: the top-level window under it is the active one.
        Window root = 0, child = 0;
        int rx, ry, wx, wy;
        unsigned int mask;
        if (!XQueryPointer(c_.display(), c_.root(), &root, &child, &rx, &ry, &wx, &wy, &mask)) return 0;
        focus = child;
    }
    if (focus == kNone || focus == c_.root()) return 0;
    Window top = TopLevelOf(focus);
    return top ? ClientOf(top) : 0;
}

Window ScreenWindows::Topmost() {
    if (c_.gone()) return 0;
    if (WindowManagerRuns()) {
        unsigned long top = 0;
        if (ReadLastItem(c_, c_.root(), c_.atoms().net_client_list_stacking, XA_WINDOW, top) == ReadStatus::Ok)
            return static_cast<Window>(top);
    }
    return TopmostFromTree();
}

Window ScreenWindows::TopmostFromTree() {
    std::vector<Window> children = ChildrenOf(c_, c_.root());
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        XWindowAttributes a{};
        ErrorTrap trap(c_);
        if (!XGetWindowAttributes(c_.display(), *it, &a)) continue;  // vanished meanwhile
        if (a.map_state != IsViewable || a.override_redirect || a.c_class == InputOnly) continue;
        if (Window client = ClientOf(*it)) return client;
    }
    return 0;
}

Window ScreenWindows::Owner(Window w) {
    auto owner = ReadOneItem(c_, w, XA_WM_TRANSIENT_FOR, XA_WINDOW);
    // Transient for the root (or itself) is how some programs say "for the whole group": no owner.
    if (!owner || *owner == c_.root() || *owner == w) return 0;
    return static_cast<Window>(*owner);
}

long ScreenWindows::ProcessOf(Window w) {
    if (c_.gone() || w == 0) return 0;
    // A window from another machine has a process id that means nothing here.
    std::string machine;
    ReadStatus s = ReadText(c_, w, XA_WM_CLIENT_MACHINE, {XA_STRING}, kMaxHostName, machine);
    if (s == ReadStatus::Failed) return 0;
    bool same_machine = s == ReadStatus::Ok && machine == c_.host_name();
    if (s == ReadStatus::Ok && !same_machine) return 0;
    if (have_xres_ && c_.local()) {
        // The server knows its local clients' processes, whether they say so or not.
        XResClientIdSpec query{w, XRES_CLIENT_ID_PID_MASK};
        long count = 0;
        XResClientIdValue* values = nullptr;
        ErrorTrap trap(c_);
        if (XResQueryClientIds(c_.display(), 1, &query, &count, &values) == Success) {
            long pid = 0;
            for (long i = 0; i < count && pid <= 0; ++i)
                if (XResGetClientIdType(&values[i]) == XRES_CLIENT_ID_PID) pid = XResGetClientPid(&values[i]);
            XResClientIdsDestroy(count, values);
            if (pid > 0) return pid;
        }
    }
    if (!same_machine) return 0;  // the window's own word is only good for this machine
    auto pid = ReadOneItem(c_, w, c_.atoms().net_wm_pid, XA_CARDINAL);
    return pid && *pid > 0 && *pid <= 0x7FFFFFFF ? static_cast<long>(*pid) : 0;
}

std::optional<std::string> ScreenWindows::ProgramFile(Window w) {
    long pid = ProcessOf(w);
    if (pid <= 0) return std::nullopt;
    std::string link = "/proc/" + std::to_string(pid) + "/exe";
    std::array<char, 4096> path{};
    ssize_t n = readlink(link.c_str(), path.data(), path.size() - 1);
    if (n <= 0 || static_cast<size_t>(n) >= path.size() - 1) return std::nullopt;
    return std::string(path.data(), static_cast<size_t>(n));
}

}  // namespace platform::x11
