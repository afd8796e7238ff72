// X11 driver: the lift. The requests go to the root as EWMH client messages; the window manager
// decides. While the screen is locked nothing is lifted and a held "above" state is dropped; the
// program's next lift after the lock has gone succeeds again.
#include "lift.h"

#include "properties.h"

namespace platform::x11 {

namespace {

constexpr long kSourcePager = 2;  // EWMH source indication: a pager, acting for the user
constexpr long kSourceApplication = 1;
constexpr long kStateRemove = 0, kStateAdd = 1;
constexpr int64_t kHoldMs = 2500;  // past the next tick of a once-a-second lift, with slack
constexpr int64_t kPulseMs = 200;  // long enough for the manager to act on the state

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

}  // namespace

void Lift::Raise(Window w, const WindowManagerProfile& profile, int64_t now_ms,
                 const std::function<bool(Window)>& ours) {
    if (c_.gone()) return;
    if (lock_.Locked(ours)) {
        DropAll();
        c_.Flush();
        return;
    }
    if (profile.raise_window) XRaiseWindow(c_.display(), w);
    if (profile.restack) SendToRoot(c_, w, c_.atoms().net_restack_window, kSourcePager, 0, Above, 0);
    if (profile.pulse_above || profile.hold_above) {
        if (!above_.count(w)) SetAbove(w, true);
        above_[w] = Held{now_ms + (profile.hold_above ? kHoldMs : kPulseMs), profile.hold_above};
    }
    c_.Flush();
}

void Lift::SetAbove(Window w, bool above) {
    const Atoms& a = c_.atoms();
    SendToRoot(c_, w, a.net_wm_state, above ? kStateAdd : kStateRemove, static_cast<long>(a.net_wm_state_above), 0,
               kSourceApplication);
}

void Lift::DropAll() {
    for (const auto& [w, held] : above_) SetAbove(w, false);
    above_.clear();
}

int64_t Lift::NextDeadline() const {
    int64_t next = -1;
    for (const auto& [w, held] : above_)
        if (next < 0 || held.until < next) next = held.until;
    return next;
}

void Lift::DropDue(int64_t now_ms) {
    if (c_.gone()) return;
    bool dropped = false;
    for (auto it = above_.begin(); it != above_.end();) {
        if (it->second.until > now_ms) {
            ++it;
            continue;
        }
        SetAbove(it->first, false);
        // Under the active window again, as if it had been brought forward over ours meanwhile;
        // most managers do so on their own, icewm leaves the window where the state had it.
        auto active = it->second.put_under ? ReadOneItem(c_, c_.root(), c_.atoms().net_active_window, XA_WINDOW)
                                           : std::nullopt;
        if (active && *active != 0 && *active != it->first)
            SendToRoot(c_, it->first, c_.atoms().net_restack_window, kSourcePager, static_cast<long>(*active), Below, 0);
        it = above_.erase(it);
        dropped = true;
    }
    if (dropped) c_.Flush();
}

}  // namespace platform::x11
