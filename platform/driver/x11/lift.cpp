// X11 driver: the lift. The requests go to the root as EWMH client messages; the window manager
// decides. While the screen is locked nothing is lifted and a held "above" state is dropped; the
// program's next lift after the lock has gone succeeds again.
#include "lift.h"

namespace platform::x11 {

namespace {

constexpr long kSourcePager = 2;  // EWMH source indication: a pager, acting for the user
constexpr long kSourceApplication = 1;
constexpr long kStateRemove = 0, kStateAdd = 1;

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
    if (profile.above_ms > 0) {
        if (!above_until_.count(w)) SetAbove(w, true);
        above_until_[w] = now_ms + profile.above_ms;
    }
    c_.Flush();
}

void Lift::SetAbove(Window w, bool above) {
    const Atoms& a = c_.atoms();
    SendToRoot(c_, w, a.net_wm_state, above ? kStateAdd : kStateRemove, static_cast<long>(a.net_wm_state_above), 0,
               kSourceApplication);
}

void Lift::DropAll() {
    for (const auto& [w, until] : above_until_) SetAbove(w, false);
    above_until_.clear();
}

int64_t Lift::NextDeadline() const {
    int64_t next = -1;
    for (const auto& [w, until] : above_until_)
        if (next < 0 || until < next) next = until;
    return next;
}

void Lift::DropDue(int64_t now_ms) {
    if (c_.gone()) return;
    bool dropped = false;
    for (auto it = above_until_.begin(); it != above_until_.end();) {
        if (it->second > now_ms) {
            ++it;
            continue;
        }
        SetAbove(it->first, false);
        it = above_until_.erase(it);
        dropped = true;
    }
    if (dropped) c_.Flush();
}

}  // namespace platform::x11
