// X11 driver: the lift. The requests go to the root as EWMH client messages, or to the server
// itself; the window manager decides. While the screen is locked nothing is lifted and a held
// "above" state is dropped; the program's next lift after the lock has gone succeeds again.
#include "lift.h"

#include "properties.h"
#include "window_tree.h"

namespace platform::x11 {

namespace {

constexpr long kSourcePager = 2;  // EWMH source indication: a pager, acting for the user
constexpr long kSourceApplication = 1;
constexpr long kStateRemove = 0, kStateAdd = 1;
constexpr int64_t kHoldMs = 2500;  // past the next tick of a once-a-second lift, with slack
constexpr int64_t kPulseMs = 200;  // long enough for the manager to act on the state
constexpr int kFailuresToGiveUp = 2;  // a user's activation just after a lift can cover it once

void SendToRoot(Connection& c, Window w, Atom type, long l0, long l1, long l2, long l3) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = type;
    e.xclient.format = 32;
    e.xclient.data.l[0] = l0;
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    XSendEvent(c.display(), c.root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

// The order means are tried in after the first: the plainest first; taking over last.
constexpr LiftMeans kLadder[] = {LiftMeans::RaiseWindow, LiftMeans::Restack, LiftMeans::PulseAbove, LiftMeans::HoldAbove};

unsigned Bit(LiftMeans m) { return 1u << static_cast<unsigned>(m); }

}  // namespace

void Lift::HoldUp(Window w, int64_t now_ms) { above_[w] = Held{now_ms + kHoldMs, true, true}; }

bool Lift::Renew(Window w, int64_t now_ms) {
    auto it = above_.find(w);
    if (it == above_.end() || !it->second.put_under) return false;
    it->second.until = now_ms + kHoldMs;
    return true;
}

bool Lift::Raise(Window w, bool direct, int64_t now_ms, bool locked) {
    if (c_.gone()) return false;
    if (locked) {
        DropAll();
        c_.Flush();
        return false;
    }
    if (direct) {
        // Honoured by the server at once. Under a manager that restacks its frames among its own,
        // nothing the user activates would ever come above it again: held, as the state is.
        XRaiseWindow(c_.display(), w);
        HoldUp(w, now_ms);
        c_.Flush();
        return true;
    }
    switch (means_) {
        case LiftMeans::RaiseWindow:
        case LiftMeans::TakeOver:  // a window no manager gives up (a dialog): the plain request
            XRaiseWindow(c_.display(), w);
            break;
        case LiftMeans::Restack:
            SendToRoot(c_, w, c_.atoms().net_restack_window, kSourcePager, 0, Above, 0);
            break;
        case LiftMeans::PulseAbove:
        case LiftMeans::HoldAbove: {
            bool hold = means_ == LiftMeans::HoldAbove;
            // A state still set from an earlier lift is set again, so that the manager acts on it.
            if (above_.count(w)) SetAbove(w, false);
            SetAbove(w, true);
            above_[w] = Held{now_ms + (hold ? kHoldMs : kPulseMs), hold, false};
            break;
        }
    }
    c_.Flush();
    return true;
}

void Lift::Judge(bool on_top) {
    if (means_ == LiftMeans::TakeOver) return;
    if (on_top) {
        failures_ = 0;
        return;
    }
    if (++failures_ < kFailuresToGiveUp) return;
    failures_ = 0;
    // The state of the means given up is dropped, so that it does not linger.
    if (means_ == LiftMeans::HoldAbove || means_ == LiftMeans::PulseAbove) DropAll();
    tried_ |= Bit(means_);
    means_ = LiftMeans::TakeOver;
    for (LiftMeans m : kLadder)
        if (!(tried_ & Bit(m))) {
            means_ = m;
            break;
        }
}

void Lift::SetAbove(Window w, bool above) {
    const Atoms& a = c_.atoms();
    SendToRoot(c_, w, a.net_wm_state, above ? kStateAdd : kStateRemove, static_cast<long>(a.net_wm_state_above), 0,
               kSourceApplication);
}

void Lift::DropAll() {
    for (const auto& [w, held] : above_)
        if (!held.direct) SetAbove(w, false);
    above_.clear();
}

void Lift::PutUnderActive(Window w, bool direct) {
    auto active = ReadOneItem(c_, c_.root(), c_.atoms().net_active_window, XA_WINDOW);
    if (!active || *active == 0 || *active == w) return;
    if (!direct) {
        SendToRoot(c_, w, c_.atoms().net_restack_window, kSourcePager, static_cast<long>(*active), Below, 0);
        return;
    }
    // Under the frame that holds the active window: a sibling of ours on the root.
    Window top = static_cast<Window>(*active), parent = 0;
    for (int depth = 0; depth < 64; ++depth) {
        ChildrenOf(c_, top, &parent);
        if (parent == 0) return;  // gone
        if (parent == c_.root()) break;
        top = parent;
    }
    ErrorTrap trap(c_);
    XWindowChanges to{};
    to.sibling = top;
    to.stack_mode = Below;
    XConfigureWindow(c_.display(), w, CWSibling | CWStackMode, &to);
}

int64_t Lift::NextDeadline() const {
    int64_t next = -1;
    for (const auto& [w, held] : above_)
        if (next < 0 || held.until < next) next = held.until;
    return next;
}

void Lift::DropDue(int64_t now_ms, const std::function<void(Window)>& put_under) {
    if (c_.gone()) return;
    bool dropped = false;
    for (auto it = above_.begin(); it != above_.end();) {
        if (it->second.until > now_ms) {
            ++it;
            continue;
        }
        if (!it->second.direct) SetAbove(it->first, false);
        // Under the active window again, as if it had been brought forward over ours meanwhile;
        // most managers do so on their own, icewm leaves the window where the state had it.
        Window w = it->first;
        bool under = it->second.put_under;
        if (under) PutUnderActive(w, it->second.direct);
        it = above_.erase(it);
        if (under) put_under(w);
        dropped = true;
    }
    if (dropped) c_.Flush();
}

}  // namespace platform::x11
