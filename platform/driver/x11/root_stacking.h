// X11 driver: the root window's children in stacking order, as the server's structure events tell
// them: created, destroyed, mapped, unmapped, restacked, reparented in or out. A value kept up to
// date from events alone, so the whole screen's order is known without asking the server.
#pragma once

#include "xlib.h"

#include <cstdint>
#include <vector>

#include "base/geometry.h"

namespace platform::x11 {

struct RootChild {
    enum class Kind : uint8_t { Unknown, Drawable, InputOnlyWindow };  // InputOutput or InputOnly
    Window id = 0;
    bool mapped = false;
    bool override_redirect = false;
    Kind kind = Kind::Unknown;  // learnt when first needed: creation does not say it
    Rect outer;                 // where it lies on the root, its border included
    bool outer_known = false;   // a window reparented into the root comes without its size
    bool client_known = false;
    Window client = 0;          // the program's window inside it (itself when it is no frame)
    bool managed = false;       // the client carries WM_STATE: a window manager's frame or client
    uint64_t raised_at = 0;     // the change count when it was last raised to the top
    bool dock = false;          // the client is a panel, kept above every window by its manager
    bool crossings_watched = false;  // its pointer crossings and focus changes are reported
};

class RootStacking {
public:
    // Starts over from a full reading, bottom first.
    void Reset(std::vector<RootChild> bottom_first);
    // Nothing here is to be trusted any more: the next question reads the children anew.
    void Forget() { lost_ = true; }

    // A new child, at the top, unmapped, at `outer` (empty when not told).
    void Created(Window w, bool override_redirect, const Rect& outer);
    void Removed(Window w);                          // destroyed, or reparented away from the root
    void Mapped(Window w, bool mapped);
    // Moved, resized or restacked: now at `outer`, just above `above` (0: at the bottom).
    void Restacked(Window w, Window above, bool override_redirect, const Rect& outer);
    void Circulated(Window w, bool to_top);
    // The client inside a child may have changed (it was mapped, unmapped or reparented).
    void ForgetClient(Window w);

    RootChild* Find(Window w);
    const std::vector<RootChild>& BottomFirst() const { return children_; }
    std::vector<RootChild>& BottomFirst() { return children_; }  // what is learnt of a child is kept in place
    // An event named a window this reading did not know: only a new reading can be trusted.
    bool lost() const { return lost_; }
    // Counts the changes of the stacking: a window raised to the top (no managed window shown above
    // it) after a count was taken has a later one.
    uint64_t changes() const { return changes_; }

private:
    size_t IndexOf(Window w) const;  // children_.size() when absent
    RootChild Take(Window w);        // removes w (a fresh child when it was unknown)
    bool NothingShownAbove(size_t at) const;  // no mapped window but override-redirect ones above

    std::vector<RootChild> children_;
    bool lost_ = true;  // nothing read yet
    uint64_t changes_ = 0;
};

}  // namespace platform::x11
