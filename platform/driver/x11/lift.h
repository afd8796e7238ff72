// X11 driver: lifting a top-level window of ours over the others without taking the focus, by
// the means its window manager honours, and never over a screen locker. A means is judged by a
// look at the server's stacking once the manager has had its turn; one that twice in a row left
// the window covered gives way to the next not yet tried (window_manager.h), and taking the window
// over comes last; what works is kept for the rest of the run.
#pragma once

#include "xlib.h"

#include <cstdint>
#include <functional>
#include <map>

#include "connection.h"
#include "window_manager.h"

namespace platform::x11 {

class Lift {
public:
    Lift(Connection& c, LiftMeans first) : c_(c), means_(first) {}

    LiftMeans means() const { return means_; }
    void StartFrom(LiftMeans first) {
        means_ = first;
        failures_ = 0;
        tried_ = 0;
    }
    // Whether lifting has come to taking the window out of the manager's hands.
    bool TakingOver() const { return means_ == LiftMeans::TakeOver; }

    // Whether the window holds the "above" state while the program keeps lifting it.
    bool Holds(Window w) const {
        auto it = above_.find(w);
        return it != above_.end() && it->second.put_under;
    }
    // A window out of the manager's hands held up, as if just lifted.
    void HoldUp(Window w, int64_t now_ms);
    // A held "above" state renewed, for a program that keeps lifting: true when `w` holds it.
    bool Renew(Window w, int64_t now_ms);
    // Asks for the lift. `ours` tells our own windows from another client's. Returns false when
    // nothing was asked (the screen is locked).
    // `direct`: the window is out of the manager's hands, lifted by the server alone, and held up
    // only while the program keeps lifting it, as the "above" state is. While the screen is
    // `locked` nothing is lifted and what is held is dropped. Returns false when nothing was asked.
    bool Raise(Window w, bool direct, int64_t now_ms, bool locked);
    // What the look after a lift found: whether the window then stood on top.
    void Judge(bool on_top);
    // The window is hidden or destroyed: it holds no state any more.
    void Forget(Window w) { above_.erase(w); }
    // When a held _NET_WM_STATE_ABOVE is next due to be dropped (-1: none), and dropping what is
    // due; `put_under` is told each window then put under the active one.
    int64_t NextDeadline() const;
    void DropDue(int64_t now_ms, const std::function<void(Window)>& put_under);
    // Puts a window out of the manager's hands under the active window.
    void PutUnder(Window w) { PutUnderActive(w, true); }

private:
    void SetAbove(Window w, bool above);
    void DropAll();

    Connection& c_;
    LiftMeans means_;
    int failures_ = 0;  // looks in a row that found the window covered after the current means
    unsigned tried_ = 0;  // the means given up, a bit each
    struct Held {
        int64_t until = 0;         // when the state is dropped
        bool put_under = false;    // then put the window under the active one (a hold, not a pulse)
        bool direct = false;       // a window out of the manager's hands: no state, the server restacks
    };
    void PutUnderActive(Window w, bool direct);
    std::map<Window, Held> above_;  // windows holding the state
};

}  // namespace platform::x11
