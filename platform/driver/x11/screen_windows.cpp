// X11 driver: the whole screen's state, kept from events. Under a window manager EWMH says which
// window is active, without one the focus does; how windows are stacked is always the server's own
// order of the root's children, a frame standing for the client inside it (WM_STATE). A manager's
// stacking list is not believed: some keep listing a window on top that the server has below.
// A reading is made only when an event said it changed; every read is bounded and survives a
// window that disappears while it is being read.
#include "screen_windows.h"

#include <poll.h>
#include <unistd.h>

#include <array>

#include "ownership.h"
#include "properties.h"
#include "window_tree.h"

namespace platform::x11 {

namespace {

constexpr size_t kMaxHostName = 255;
constexpr size_t kMaxStacking = 1 << 16;  // windows a stacking list may name
constexpr size_t kMaxFacts = 512;         // windows remembered; more start the memory over
// What is watched on a window asked about: its end and its properties.
constexpr long kWindowEvents = StructureNotifyMask | PropertyChangeMask;
// Without a window manager, what tells that the focus or the top-level window under the pointer
// may have changed: the pointer crossing into or out of a child of the root, the focus entering
// or leaving one, and the same of the root itself.
constexpr long kCrossingEvents = EnterWindowMask | LeaveWindowMask | FocusChangeMask;
constexpr long kRootEvents = SubstructureNotifyMask | PropertyChangeMask | kCrossingEvents;

// Whether the server has sent anything more on this socket, looked at without waiting.
bool SocketReadable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) != 0;  // an error too: the read that follows finds it
}

Rect OuterRect(int x, int y, int width, int height, int border) {
    return Rect::FromSize(x, y, width + 2 * border, height + 2 * border);
}

// The window's attributes; false when it is gone.
bool AttributesOf(Connection& c, Window w, XWindowAttributes& a) {
    if (c.gone()) return false;
    ErrorTrap trap(c);
    c.NoteRoundTrips(2);  // Xlib asks for the geometry too
    return XGetWindowAttributes(c.display(), w, &a) != 0;
}

}  // namespace

ScreenWindows::ScreenWindows(Connection& c) : c_(c) {
    std::string error;
    if (!c.gone()) watch_ = Connection::Open(DisplayString(c.display()), error, true);
    if (watch_) XSelectInput(watch_->display(), watch_->root(), kRootEvents);
    Connection& q = conn();
    if (q.gone()) return;
    q.NoteRoundTrips();
    net_supported_ = XInternAtom(q.display(), "_NET_SUPPORTED", False);
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    q.NoteRoundTrips(2);
    if (XResQueryExtension(q.display(), &event_base, &error_base) &&
        XResQueryVersion(q.display(), &major, &minor))
        have_xres_ = major > 1 || (major == 1 && minor >= 2);  // client ids came with 1.2
}

void ScreenWindows::CatchUp() {
    if (!catch_up_due_) return;
    catch_up_due_ = false;
    if (!watch_) {
        // Nothing tells of changes: everything is read anew each tick.
        manager_due_ = active_due_ = focus_mode_due_ = true;
        tree_.Forget();
        facts_.clear();
        return;
    }
    if (watch_->gone()) return;
    Display* d = watch_->display();
    // First what the last tick's replies brought along, then the one read of a tick: Xlib reads
    // the socket only once its queue is empty. When nothing was read since the last tick and the
    // socket holds nothing, one look at the socket tells (Xlib's read would take two).
    for (int pass = 0; pass < 2 && !watch_->gone(); ++pass) {
        if (pass == 1) {
            if (watch_->bytes_read() == watch_read_seen_ && !SocketReadable(ConnectionNumber(d))) break;
            XEventsQueued(d, QueuedAfterReading);
            watch_read_seen_ = watch_->bytes_read();
        }
        while (!watch_->gone() && QLength(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            Apply(e);
        }
    }
}

void ScreenWindows::Apply(const XEvent& e) {
    const Window root = conn().root();
    const Atoms& atoms = conn().atoms();
    // Any change of the root's children, any crossing and any focus change may have moved the
    // focus or the pointer to another top-level window.
    if (e.type != PropertyNotify) focus_due_ = true;
    switch (e.type) {
        case PropertyNotify: {
            const XPropertyEvent& p = e.xproperty;
            if (p.window == root) {
                if (p.atom == atoms.net_supporting_wm_check) manager_due_ = true;
                if (p.atom == atoms.net_active_window) active_due_ = true;
                return;
            }
            auto it = facts_.find(p.window);
            if (it == facts_.end()) return;
            if (p.atom == XA_WM_TRANSIENT_FOR) it->second.owner_known = false;
            if (p.atom == XA_WM_CLIENT_MACHINE || p.atom == atoms.net_wm_pid)
                it->second.process_known = it->second.file_known = false;
            return;
        }
        case CreateNotify:
            if (e.xcreatewindow.parent == root) {
                const XCreateWindowEvent& c = e.xcreatewindow;
                tree_.Created(c.window, c.override_redirect, OuterRect(c.x, c.y, c.width, c.height, c.border_width));
            }
            return;
        case DestroyNotify: {
            Window w = e.xdestroywindow.window;
            if (e.xdestroywindow.event == root) tree_.Removed(w);
            facts_.erase(w);
            if (w == manager_check_) manager_due_ = true;
            return;
        }
        case MapNotify:
            if (e.xmap.event == root) tree_.Mapped(e.xmap.window, true);
            return;
        case UnmapNotify:
            if (e.xunmap.event == root) tree_.Mapped(e.xunmap.window, false);
            return;
        case ReparentNotify: {
            const XReparentEvent& r = e.xreparent;
            if (r.event != root) return;
            if (r.parent == root) {
                tree_.Created(r.window, r.override_redirect, Rect{});  // its size is read when needed
            } else {
                tree_.Removed(r.window);
                tree_.ForgetClient(r.parent);  // a frame that now holds a client
            }
            return;
        }
        case ConfigureNotify:
            if (e.xconfigure.event == root) {
                const XConfigureEvent& c = e.xconfigure;
                tree_.Restacked(c.window, c.above, c.override_redirect, OuterRect(c.x, c.y, c.width, c.height, c.border_width));
            }
            return;
        case CirculateNotify:
            if (e.xcirculate.event == root) tree_.Circulated(e.xcirculate.window, e.xcirculate.place == PlaceOnTop);
            return;
        case kFocusInEvent:
        case kFocusOutEvent:
            // Only a change to or from "the keyboard follows the pointer" reaches the root itself.
            if (e.xfocus.window == root && e.xfocus.detail == NotifyPointerRoot)
                pointer_root_ = e.type == kFocusInEvent;
            return;
        default:
            return;
    }
}

void ScreenWindows::SelectEvents(Window w, long wanted) {
    if (!watch_ || watch_->gone()) return;
    // One mask a window for this connection: what each reason to watch it needs, together.
    long mask = wanted;
    if (facts_.count(w) || w == manager_check_) mask |= kWindowEvents;
    if (RootChild* child = tree_.Find(w); child && child->crossings_watched) mask |= kCrossingEvents;
    XSelectInput(watch_->display(), w, mask);
}

void ScreenWindows::ReadTree() {
    std::vector<RootChild> children;
    Connection& q = conn();
    for (Window w : ChildrenOf(q, q.root())) {
        XWindowAttributes a{};
        if (!AttributesOf(q, w, a)) continue;  // vanished meanwhile
        RootChild child;
        child.id = w;
        child.mapped = a.map_state != IsUnmapped;
        child.override_redirect = a.override_redirect;
        child.kind = a.c_class == InputOnly ? RootChild::Kind::InputOnlyWindow : RootChild::Kind::Drawable;
        child.outer = OuterRect(a.x, a.y, a.width, a.height, a.border_width);
        child.outer_known = true;
        children.push_back(child);
    }
    tree_.Reset(std::move(children));
    focus_due_ = true;  // the children read anew are not watched yet
}

void ScreenWindows::ReadManager() {
    manager_due_ = false;
    Window before = manager_check_;
    manager_check_ = 0;
    Connection& q = conn();
    const Atom check = q.atoms().net_supporting_wm_check;
    auto child = ReadOneItem(q, q.root(), check, XA_WINDOW);
    if (child && *child != 0) {
        Window w = static_cast<Window>(*child);
        // Watched before it is read, so its end after this reading is always told.
        SelectEvents(w, kWindowEvents);
        auto self = ReadOneItem(q, w, check, XA_WINDOW);
        // A stale property left by a window manager that has gone fails here.
        if (self && *self == *child) manager_check_ = w;
    }
    // A manager that keeps the active window's property says nothing is active by leaving it out.
    manager_tells_active_ = false;
    if (manager_check_ != 0 && ReadItems(q, q.root(), net_supported_, XA_ATOM, kMaxStacking, items_) == ReadStatus::Ok)
        for (unsigned long atom : items_) manager_tells_active_ = manager_tells_active_ || atom == q.atoms().net_active_window;
    if (manager_check_ != before) active_due_ = true;
}

void ScreenWindows::ReadActive() {
    active_due_ = false;
    ReadStatus s = ReadItems(conn(), conn().root(), conn().atoms().net_active_window, XA_WINDOW, 1, items_);
    net_active_ok_ = (s == ReadStatus::Ok && items_.size() == 1) || (s == ReadStatus::Missing && manager_tells_active_);
    net_active_ = s == ReadStatus::Ok && items_.size() == 1 ? static_cast<Window>(items_[0]) : 0;
}

bool ScreenWindows::WindowManagerRuns() {
    CatchUp();
    if (conn().gone()) return false;
    if (manager_due_) ReadManager();
    return manager_check_ != 0;
}

const std::vector<RootChild>& ScreenWindows::RootChildren() {
    CatchUp();
    if (tree_.lost() && !conn().gone()) ReadTree();
    return tree_.BottomFirst();
}

Window ScreenWindows::ClientOf(Window frame) {
    // The frame itself when it holds no client.
    std::optional<Window> client = FindClient(conn(), frame);
    if (!client) return 0;  // it vanished
    return *client ? *client : frame;
}

Window ScreenWindows::ClientOfChild(RootChild& child) {
    if (!child.client_known) {
        Window id = child.id;  // the search reads nothing into the tree, so `child` stays put
        std::optional<Window> client = FindClient(conn(), id);
        child.client = client ? (*client ? *client : id) : 0;
        child.managed = client && *client;
        child.dock = child.managed && ReadOneItem(conn(), child.client, conn().atoms().net_wm_window_type, XA_ATOM) ==
                                          std::optional<unsigned long>(conn().atoms().net_wm_window_type_dock);
        child.client_known = true;
    }
    return child.client;
}

Window ScreenWindows::TopLevelOf(Window w) {
    Connection& q = conn();
    for (int depth = 0; w && w != q.root() && depth < 256; ++depth) {
        if (tree_.Find(w)) return w;
        Window parent = 0;
        ChildrenOf(q, w, &parent);
        if (parent == 0) return 0;  // gone
        if (parent == q.root()) return w;
        w = parent;
    }
    return 0;
}

Window ScreenWindows::FocusedTopLevel() {
    Connection& q = conn();
    Display* d = q.display();
    Window top = 0;
    if (!pointer_root_ || focus_mode_due_) {
        Window focus = 0;
        int revert = 0;
        q.NoteRoundTrips();
        XGetInputFocus(d, &focus, &revert);
        focus_mode_due_ = false;
        pointer_root_ = focus == PointerRoot;
        if (!pointer_root_) {
            if (focus == kNone || focus == q.root()) return 0;
            top = TopLevelOf(focus);
        }
    }
    if (pointer_root_) {
        // The keyboard follows the pointer: the top-level window under it is the active one.
        Window root = 0, child = 0;
        int rx, ry, wx, wy;
        unsigned int mask;
        q.NoteRoundTrips();
        if (!XQueryPointer(d, q.root(), &root, &child, &rx, &ry, &wx, &wy, &mask)) return 0;
        top = child;
    }
    return top;
}

Window ScreenWindows::Active() {
    if (!WindowManagerRuns() && conn().gone()) return 0;
    if (manager_check_ != 0) {
        if (active_due_) ReadActive();
        if (net_active_ok_) return net_active_;
    }
    RootChildren();  // the tree, read if need be, holds the clients found so far
    Window top = 0;
    if (!watch_) {
        top = FocusedTopLevel();
    } else {
        // Asked again only when an event said it may have changed; every child of the root is
        // watched first, so that a change after the answer is always told.
        if (focus_due_) {
            for (RootChild& child : tree_.BottomFirst()) {
                if (child.crossings_watched) continue;
                child.crossings_watched = true;
                SelectEvents(child.id, 0);
            }
            focus_due_ = false;
            focused_top_ = FocusedTopLevel();
        }
        top = focused_top_;
    }
    if (top == 0) return 0;
    if (RootChild* child = tree_.Find(top)) return ClientOfChild(*child);
    return ClientOf(top);
}

bool ScreenWindows::KnownInputOutput(RootChild& child) {
    if (child.kind == RootChild::Kind::Unknown) {
        XWindowAttributes a{};
        if (!AttributesOf(conn(), child.id, a)) return false;  // gone: its end is on its way
        child.kind = a.c_class == InputOnly ? RootChild::Kind::InputOnlyWindow : RootChild::Kind::Drawable;
    }
    return child.kind == RootChild::Kind::Drawable;
}

bool ScreenWindows::CountsAsTopLevel(RootChild& child) {
    if (!child.mapped || !KnownInputOutput(child)) return false;
    // A panel stays above everything by its manager's rule, and covers nothing a program shows.
    if (ClientOfChild(child) == 0 || child.dock) return false;
    // Some window managers make their frames override-redirect: such a frame holds a client.
    return !child.override_redirect || child.managed;
}

bool ScreenWindows::KnownOuter(RootChild& child) {
    if (!child.outer_known) {
        XWindowAttributes a{};
        if (!AttributesOf(conn(), child.id, a)) return false;  // gone: its end is on its way
        child.outer = OuterRect(a.x, a.y, a.width, a.height, a.border_width);
        child.outer_known = true;
    }
    return true;
}

bool ScreenWindows::LockerShows(const std::function<bool(Window)>& ours, const Rect& screen) {
    if (conn().gone()) return false;
    WindowManagerRuns();  // the manager's check window, read if need be
    RootChildren();
    auto& children = tree_.BottomFirst();
    for (size_t i = children.size(); i-- > 0;) {
        if (i >= children.size()) continue;
        RootChild& child = children[i];
        if (!child.mapped || !child.override_redirect || ours(child.id) || !KnownInputOutput(child) || !KnownOuter(child))
            continue;
        if (child.outer.Intersect(screen) != screen) continue;  // covers less than the whole screen
        // A manager's frame holds a client; a manager's own window is its client's, as its check window is.
        if (ClientOfChild(child) != 0 && child.managed) continue;
        if (manager_check_ != 0 && SameClient(conn(), manager_check_, child.id)) continue;
        return true;
    }
    return false;
}

uint64_t ScreenWindows::StackingChanges() {
    RootChildren();
    return tree_.changes();
}

bool ScreenWindows::RaisedSince(Window w, uint64_t since) {
    RootChildren();
    for (RootChild& child : tree_.BottomFirst())
        if (child.id == w || (child.client_known && child.client == w)) return child.raised_at > since;
    return false;
}

Window ScreenWindows::Topmost(const std::function<bool(Window)>& skip) {
    if (conn().gone()) return 0;
    RootChildren();
    // Indices, not iterators: what is learnt of a child may read the tree anew.
    auto& children = tree_.BottomFirst();
    for (size_t i = children.size(); i-- > 0;) {
        if (i >= children.size() || !CountsAsTopLevel(children[i])) continue;
        Window client = children[i].client;
        if (skip && skip(client)) continue;
        return client;
    }
    return 0;
}

bool ScreenWindows::OnTop(Window w, const std::function<bool(Window)>& ours) {
    if (lifted_ || conn().gone()) return false;
    RootChildren();
    auto& children = tree_.BottomFirst();
    // From the top down to our window (itself, or the frame that holds it): another program's
    // top-level window on the way is above it.
    for (size_t i = children.size(); i-- > 0;) {
        if (i >= children.size()) continue;
        RootChild& child = children[i];
        if (child.id == w) return child.mapped;
        if (!CountsAsTopLevel(child)) continue;
        if (child.client == w) return true;
        if (!ours(child.client)) return false;
    }
    return false;
}

ScreenWindows::Facts& ScreenWindows::FactsOf(Window w) {
    CatchUp();
    // Windows asked about once and gone before they could be watched are never told to end.
    if (facts_.size() >= kMaxFacts && !facts_.count(w)) facts_.clear();
    auto [it, added] = facts_.try_emplace(w);
    // Watched before anything is read of it, so any change after the reading is told.
    if (added) SelectEvents(w, kWindowEvents);
    return it->second;
}

Window ScreenWindows::Owner(Window w) {
    if (conn().gone() || w == 0) return 0;
    Facts& f = FactsOf(w);
    if (!f.owner_known) {
        auto owner = ReadOneItem(conn(), w, XA_WM_TRANSIENT_FOR, XA_WINDOW);
        // Transient for the root (or itself) is how some programs say "for the whole group": no owner.
        f.owner = (!owner || *owner == conn().root() || *owner == w) ? 0 : static_cast<Window>(*owner);
        f.owner_known = true;
    }
    return f.owner;
}

long ScreenWindows::ReadProcess(Window w) {
    Connection& q = conn();
    // A window from another machine has a process id that means nothing here.
    std::string machine;
    ReadStatus s = ReadText(q, w, XA_WM_CLIENT_MACHINE, {XA_STRING}, kMaxHostName, machine);
    if (s == ReadStatus::Failed) return 0;
    bool same_machine = s == ReadStatus::Ok && machine == q.host_name();
    if (s == ReadStatus::Ok && !same_machine) return 0;
    if (have_xres_ && q.local()) {
        // The server knows its local clients' processes, whether they say so or not.
        XResClientIdSpec query{w, XRES_CLIENT_ID_PID_MASK};
        long count = 0;
        XResClientIdValue* values = nullptr;
        ErrorTrap trap(q);
        q.NoteRoundTrips();
        if (XResQueryClientIds(q.display(), 1, &query, &count, &values) == Success) {
            long pid = 0;
            for (long i = 0; i < count && pid <= 0; ++i)
                if (XResGetClientIdType(&values[i]) == XRES_CLIENT_ID_PID) pid = XResGetClientPid(&values[i]);
            XResClientIdsDestroy(count, values);
            if (pid > 0) return pid;
        }
    }
    if (!same_machine) return 0;  // the window's own word is only good for this machine
    auto pid = ReadOneItem(q, w, q.atoms().net_wm_pid, XA_CARDINAL);
    return pid && *pid > 0 && *pid <= 0x7FFFFFFF ? static_cast<long>(*pid) : 0;
}

long ScreenWindows::ProcessOf(Window w) {
    if (conn().gone() || w == 0) return 0;
    Facts& f = FactsOf(w);
    if (!f.process_known) {
        f.pid = ReadProcess(w);
        f.process_known = true;
    }
    return f.pid;
}

std::optional<std::string> ScreenWindows::ProgramFile(Window w) {
    long pid = ProcessOf(w);
    if (pid <= 0) return std::nullopt;
    Facts& f = facts_[w];
    if (!f.file_known) {
        f.file_known = true;
        f.file.reset();
        std::string link = "/proc/" + std::to_string(pid) + "/exe";
        std::array<char, 4096> path{};
        ssize_t n = readlink(link.c_str(), path.data(), path.size() - 1);
        if (n > 0 && static_cast<size_t>(n) < path.size() - 1) f.file = std::string(path.data(), static_cast<size_t>(n));
    }
    return f.file;
}

}  // namespace platform::x11
