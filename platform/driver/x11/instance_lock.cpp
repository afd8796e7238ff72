// X11 driver: claiming the single-instance selection. The claim is made with a real server
// timestamp, under a server grab so two instances starting together cannot both win, and the
// ownership is read back before it is believed.
#include "instance_lock.h"


namespace platform::x11 {

std::string LockSelectionName(const std::string& name) {
    std::string out = "_WIN16_INSTANCE_";
    for (char ch : name) out += (ch > ' ' && ch < 0x7F) ? ch : '_';
    return out;
}

InstanceLock::~InstanceLock() {
    if (window_ && !c_.gone()) XDestroyWindow(c_.display(), window_);  // the server frees the selection
}

Time InstanceLock::ServerTime() {
    // An empty append to a property of our own window brings back a PropertyNotify with the time.
    Display* d = c_.display();
    // The server sends the notification before it answers the sync, so it is queued once XSync
    // returns; and XSync returns even when the connection breaks meanwhile.
    XChangeProperty(d, window_, c_.atoms().timestamp_probe, XA_STRING, 8, PropModeAppend, nullptr, 0);
    c_.NoteRoundTrips();
    XSync(d, False);
    XEvent event{};
    if (c_.gone() || !XCheckTypedWindowEvent(d, window_, PropertyNotify, &event)) return CurrentTime;
    return event.xproperty.time;
}

bool InstanceLock::Claim(const std::string& name) {
    if (c_.gone()) return false;
    if (held_) return true;
    Display* d = c_.display();
    c_.NoteRoundTrips();
    selection_ = XInternAtom(d, LockSelectionName(name).c_str(), False);
    if (!window_) {
        XSetWindowAttributes a{};
        a.override_redirect = True;
        a.event_mask = PropertyChangeMask;
        window_ = XCreateWindow(d, c_.root(), -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent,
                                CWOverrideRedirect | CWEventMask, &a);
    }
    Time now = ServerTime();
    if (c_.gone() || now == CurrentTime) return false;

    c_.NoteRoundTrips(2);
    XGrabServer(d);
    if (XGetSelectionOwner(d, selection_) == kNone) XSetSelectionOwner(d, selection_, window_, now);
    Window owner = XGetSelectionOwner(d, selection_);
    XUngrabServer(d);
    XFlush(d);
    held_ = !c_.gone() && owner == window_;
    if (!held_) return false;

    // Tell whoever watches for managers, as a manager selection's new owner does.
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = c_.root();
    message.xclient.message_type = c_.atoms().manager;
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(now);
    message.xclient.data.l[1] = static_cast<long>(selection_);
    message.xclient.data.l[2] = static_cast<long>(window_);
    XSendEvent(d, c_.root(), False, StructureNotifyMask, &message);
    XFlush(d);
    return true;
}

}  // namespace platform::x11
