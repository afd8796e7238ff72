// X11 driver: the other programs' windows on the screen: which is active, which is on top,
// who owns a window and which program file the process behind it runs.
// The answers come from memory, kept up to date from the server's events: a connection of its own
// listens to the root (its properties, its children's stacking, focus changes, pointer crossings),
// to the windows it has been asked about and, once asked for the focus without a window manager,
// to the crossings and focus changes of every child of the root. That connection is never waited on; what it collected is read once a
// tick (BeginTick), so other programs' activity never wakes the program.
#pragma once

#include "xlib.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "connection.h"
#include "root_stacking.h"

namespace platform::x11 {

class ScreenWindows {
public:
    // Watches the display `c` is connected to, through a connection of its own.
    explicit ScreenWindows(Connection& c);

    // A new tick: the next question first takes in what changed since the last tick.
    void BeginTick() {
        catch_up_due_ = true;
        lifted_ = false;
    }
    // A lift was just asked for: until the next tick's events show the new stacking, what is kept
    // no longer says who is on top, so no later lift of this tick is taken to change nothing.
    void NoteLift() { lifted_ = true; }

    // The top-level window with the keyboard focus, or 0.
    Window Active();
    // The highest top-level window in the server's stacking order (a frame stands for its client),
    // or 0; a window `skip` names is passed over.
    Window Topmost(const std::function<bool(Window)>& skip = nullptr);
    // WM_TRANSIENT_FOR, or 0.
    Window Owner(Window w);
    // The executable of the process that owns the window, when it runs on this machine and is known.
    std::optional<std::string> ProgramFile(Window w);
    // The process id behind a window (0 when unknown), exposed for the tests.
    long ProcessOf(Window w);

    // Whether the window already stands where a lift would put it: no other program's top-level
    // window above it in the server's stacking. `ours` tells our own windows.
    bool OnTop(Window w, const std::function<bool(Window)>& ours);
    // Whether another client shows a screen locker: an override-redirect window over the whole
    // screen (the root's size) that is neither a manager's frame nor the manager's own. `ours`
    // tells our windows.
    bool LockerShows(const std::function<bool(Window)>& ours, const Rect& screen);
    // A count of the stacking's changes, and whether the window (or its frame) was raised to the
    // top since the count was `since`: a lift the manager carried out, whatever came after it.
    uint64_t StackingChanges();
    bool RaisedSince(Window w, uint64_t since);
    // Whether a window manager runs (its check window names itself and exists).
    bool WindowManagerRuns();
    // The root's children, bottom first, as last seen.
    const std::vector<RootChild>& RootChildren();

    // The connection the answers are read through, for counting its requests.
    const Connection& watch() const { return watch_ ? *watch_ : c_; }

private:
    // What is known of one window asked about; forgotten when the window goes or its property changes.
    struct Facts {
        bool owner_known = false;
        Window owner = 0;
        bool process_known = false;
        long pid = 0;
        bool file_known = false;
        std::optional<std::string> file;
    };

    Connection& conn() { return watch_ ? *watch_ : c_; }
    void CatchUp();
    void Apply(const XEvent& e);
    // Selects the watching connection's events on `w`: `wanted` with what else it is watched for.
    void SelectEvents(Window w, long wanted);
    void ReadTree();
    void ReadManager();
    void ReadActive();
    Facts& FactsOf(Window w);
    long ReadProcess(Window w);
    Window ClientOf(Window frame);  // the application window inside a window manager's frame
    Window ClientOfChild(RootChild& child);
    Window TopLevelOf(Window w);    // the child of the root that holds w
    Window FocusedTopLevel();
    bool KnownInputOutput(RootChild& child);
    // Whether a child of the root is a program's top-level window that shows: mapped, drawn, no
    // panel, and not override-redirect unless it is a window manager's frame around a client.
    bool CountsAsTopLevel(RootChild& child);
    bool KnownOuter(RootChild& child);

    Connection& c_;
    std::unique_ptr<Connection> watch_;  // nullptr when it could not be opened: every tick asks anew
    bool have_xres_ = false;
    bool catch_up_due_ = true;
    uint64_t watch_read_seen_ = 0;  // the watching connection's bytes read when it was last emptied
    bool lifted_ = false;

    // The root's properties and its children; each flag says a reading is due.
    bool manager_due_ = true, active_due_ = true;
    Window manager_check_ = 0;  // the running window manager's check window, 0 when none runs
    Atom net_supported_ = 0;
    bool manager_tells_active_ = false;  // the manager lists the active window among what it keeps
    Window net_active_ = 0;
    bool net_active_ok_ = false;
    bool pointer_root_ = false;  // the keyboard follows the pointer (focus changes tell when)
    bool focus_mode_due_ = true;
    // Without a window manager: the top-level window with the focus (or under the pointer), as
    // last asked, and whether an event since said it may have changed.
    Window focused_top_ = 0;
    bool focus_due_ = true;
    RootStacking tree_;
    std::vector<unsigned long> items_;  // reused for reading the root's lists

    std::unordered_map<Window, Facts> facts_;
};

}  // namespace platform::x11
