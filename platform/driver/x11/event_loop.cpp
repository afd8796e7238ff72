// X11 driver: waiting for input or a deadline, and translating X events.
#include "event_loop.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "driver/common/keymap.h"

namespace platform::x11 {

unsigned ModifiersOf(unsigned int state) {
    unsigned m = 0;
    if (state & ShiftMask) m |= kModShift;
    if (state & ControlMask) m |= kModControl;
    if (state & Mod1Mask) m |= kModAlt;
    return m;
}

EventLoop::EventLoop(Connection& c, Surfaces& surfaces, ProgramScreen& screen, TerminationSignals& signals)
    : c_(c), surfaces_(surfaces), screen_(screen), signals_(signals) {
    // A write to a server that has just died must end in the I/O error path, not kill the process.
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &old_pipe_);
    // Held keys repeat as presses alone, as Windows repeats WM_KEYDOWN.
    Bool supported = False;
    c.NoteRoundTrips(2);  // the extension's query and the request itself
    XkbSetDetectableAutoRepeat(c.display(), True, &supported);
}

EventLoop::~EventLoop() { sigaction(SIGPIPE, &old_pipe_, nullptr); }

const std::array<EventLoop::Handler, LASTEvent>& EventLoop::Handlers() {
    static const std::array<Handler, LASTEvent> table = [] {
        std::array<Handler, LASTEvent> t{};
        t[Expose] = &EventLoop::OnExpose;
        t[ButtonPress] = &EventLoop::OnButton;
        t[ButtonRelease] = &EventLoop::OnButton;
        t[MotionNotify] = &EventLoop::OnMotion;
        t[KeyPress] = &EventLoop::OnKey;
        t[KeyRelease] = &EventLoop::OnKey;
        t[kFocusInEvent] = &EventLoop::OnFocus;
        t[kFocusOutEvent] = &EventLoop::OnFocus;
        t[MapNotify] = &EventLoop::OnMap;
        t[UnmapNotify] = &EventLoop::OnUnmap;
        t[ReparentNotify] = &EventLoop::OnReparent;
        t[ConfigureNotify] = &EventLoop::OnConfigure;
        t[ClientMessage] = &EventLoop::OnClientMessage;
        t[SelectionRequest] = &EventLoop::OnSelectionRequest;
        t[MappingNotify] = &EventLoop::OnMapping;
        return t;
    }();
    return table;
}

Event EventLoop::Wait(int64_t deadline_ms) {
    // From here on a request to end is an event: the program ends in order.
    signals_.Hold();
    // The socket is read when poll says it is readable, or when requests and replies made since
    // the last look read from it (the signals only when one came): nothing is read to find nothing.
    for (;;) {
        if (!pending_.empty()) {
            Event e = pending_.front();
            pending_.pop_front();
            return e;
        }
        if (c_.gone()) return Event{Event::Type::DisplayGone, 0, {}, MouseButton::Left, 0, 0, 0, MonotonicNowMs()};
        if (reported_signal_) {
            // The program is shutting down; say so every time it asks.
            return Event{Event::Type::Terminate, 0, {}, MouseButton::Left, 0, 0, 0, MonotonicNowMs()};
        }
        while (!c_.gone() && pending_.empty() && QLength(c_.display()) > 0) {
            XEvent event;
            XNextEvent(c_.display(), &event);
            Dispatch(event);
        }
        FollowScreen();
        if (!pending_.empty() || c_.gone()) continue;
        c_.Flush();
        if (c_.bytes_read() != read_seen_) {
            // Writing and waiting for replies read whatever the server sent meanwhile off the
            // socket, where poll cannot see it: take that in. Xlib looks only once its own queue
            // is empty, as it is now.
            TakeInRead();
            continue;
        }

        int64_t now = MonotonicNowMs();
        surfaces_.OnTime(now);  // the driver's own deadlines (a lift's state to drop) wake it too
        if (deadline_ms >= 0 && now >= deadline_ms) return Event{Event::Type::None, 0, {}, MouseButton::Left, 0, 0, 0, now};
        int64_t wake = deadline_ms;
        int64_t own = surfaces_.NextDeadline();
        if (own >= 0 && (wake < 0 || own < wake)) wake = own;
        int64_t wait = wake < 0 ? -1 : std::max<int64_t>(0, wake - now);
        int timeout = wait > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(wait);
        pollfd fds[2] = {{ConnectionNumber(c_.display()), POLLIN, 0}, {signals_.fd(), POLLIN, 0}};
        int n = poll(fds, signals_.fd() >= 0 ? 2 : 1, timeout);
        if (n < 0 && errno != EINTR) return Event{Event::Type::None, 0, {}, MouseButton::Left, 0, 0, 0, MonotonicNowMs()};
        if (n <= 0) continue;
        if (signals_.fd() >= 0 && (fds[1].revents & POLLIN) && signals_.Take()) reported_signal_ = true;
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            // Read what came; a closed connection ends in the I/O error path, which marks it gone.
            TakeInRead();
        }
    }
}

void EventLoop::TakeInRead() {
    XEventsQueued(c_.display(), QueuedAfterReading);
    read_seen_ = c_.bytes_read();
}

void EventLoop::Dispatch(XEvent& event) {
    if (screen_.Note(event)) return;
    // A change told of before this event is read, and reported, before it: a burst of the
    // display's events is read once.
    FollowScreen();
    if (event.type < 0 || event.type >= LASTEvent) return;
    if (Handler h = Handlers()[event.type]) (this->*h)(event);
}

void EventLoop::FollowScreen() {
    if (c_.gone() || !screen_.Follow()) return;
    Event out;
    out.type = Event::Type::ScreenChanged;
    out.time_ms = MonotonicNowMs();
    Push(out);
}

void EventLoop::OnExpose(XEvent& e) {
    const XExposeEvent& x = e.xexpose;
    surfaces_.OnExpose(x.window, Rect::FromSize(x.x, x.y, x.width, x.height));
}

void EventLoop::OnButton(XEvent& e) {
    const XButtonEvent& x = e.xbutton;
    if (!surfaces_.Owns(x.window)) return;
    last_input_time_ = x.time;
    if (e.type == ButtonPress && surfaces_.TakeHeldFocus(x.window)) {
        // The manager gave the focus for this click: reported now, ahead of the click.
        Event focus;
        focus.type = Event::Type::FocusIn;
        focus.window = x.window;
        focus.time_ms = MonotonicNowMs();
        Push(focus);
    }
    if (e.type == ButtonPress) surfaces_.OnUserInput(x.window, x.time);
    Event out;
    switch (x.button) {
        case Button1: out.button = MouseButton::Left; break;
        case Button2: out.button = MouseButton::Middle; break;
        case Button3: out.button = MouseButton::Right; break;
        default: return;  // wheels and extra buttons: nothing on this platform uses them
    }
    out.type = e.type == ButtonPress ? Event::Type::ButtonDown : Event::Type::ButtonUp;
    out.window = x.window;
    out.screen = RootPoint(x.x_root, x.y_root);
    out.modifiers = ModifiersOf(x.state);
    out.time_ms = MonotonicNowMs();
    Push(out);
}

void EventLoop::OnMotion(XEvent& e) {
    XMotionEvent x = e.xmotion;
    if (!surfaces_.Owns(x.window)) return;
    // Only the latest position of a burst matters; a burst ends at any other event, so that a
    // button's release is never reported before the motion that came ahead of it.
    XEvent next;
    while (XEventsQueued(c_.display(), QueuedAlready) > 0) {
        XPeekEvent(c_.display(), &next);
        if (next.type != MotionNotify || next.xmotion.window != x.window) break;
        XNextEvent(c_.display(), &next);
        x = next.xmotion;
    }
    last_input_time_ = x.time;
    Event out;
    out.type = Event::Type::Motion;
    out.window = x.window;
    out.screen = RootPoint(x.x_root, x.y_root);
    out.modifiers = ModifiersOf(x.state);
    out.time_ms = MonotonicNowMs();
    Push(out);
}

void EventLoop::OnKey(XEvent& e) {
    XKeyEvent& x = e.xkey;
    if (!surfaces_.Owns(x.window)) return;
    last_input_time_ = x.time;
    if (e.type == KeyPress) surfaces_.OnUserInput(x.window, x.time);
    char text[8] = {};
    KeySym effective = NoSymbol;
    int length = XLookupString(&x, text, sizeof text, &effective, nullptr);
    KeySym base = XLookupKeysym(&x, 0);
    KeyTranslation key = TranslateKey(base, effective, text, length);
    if (key.vk == 0) return;
    Event out;
    out.type = e.type == KeyPress ? Event::Type::KeyDown : Event::Type::KeyUp;
    out.window = x.window;
    out.screen = RootPoint(x.x_root, x.y_root);
    out.modifiers = ModifiersOf(x.state);
    out.vk = key.vk;
    out.ch = e.type == KeyPress ? key.ch : 0;
    out.time_ms = MonotonicNowMs();
    Push(out);
}

void EventLoop::OnFocus(XEvent& e) {
    const XFocusChangeEvent& x = e.xfocus;
    if (!surfaces_.IsTopLevel(x.window)) return;
    // Grabs (a window manager's click handling) and moves between the window's own parts are no change.
    if (x.mode == NotifyGrab || x.mode == NotifyUngrab) return;
    if (x.detail == NotifyPointer || x.detail == NotifyInferior) return;
    // A focus nobody asked for is handed back at once, and neither it nor its loss is news.
    if (e.type == kFocusInEvent ? surfaces_.HoldUnaskedFocus(x.window, MonotonicNowMs())
                                : surfaces_.SwallowFocusOut(x.window))
        return;
    Event out;
    out.type = e.type == kFocusInEvent ? Event::Type::FocusIn : Event::Type::FocusOut;
    out.window = x.window;
    out.time_ms = MonotonicNowMs();
    Push(out);
}

void EventLoop::OnMap(XEvent& e) { surfaces_.OnMapped(e.xmap.window, true); }

void EventLoop::OnUnmap(XEvent& e) { surfaces_.OnMapped(e.xunmap.window, false); }

void EventLoop::OnReparent(XEvent& e) { surfaces_.OnReparented(e.xreparent.window, e.xreparent.parent); }

void EventLoop::OnConfigure(XEvent& e) {
    const XConfigureEvent& x = e.xconfigure;
    // A manager's own notice (sent) gives the place on the root; the server's, within the parent.
    const bool on_root = x.send_event || surfaces_.ParentIsRoot(x.window);
    surfaces_.OnConfigured(x.window, Rect::FromSize(x.x, x.y, x.width, x.height), x.border_width, on_root);
}

void EventLoop::OnClientMessage(XEvent& e) {
    const XClientMessageEvent& x = e.xclient;
    const Atoms& atoms = c_.atoms();
    if (x.message_type != atoms.wm_protocols || x.format != 32) return;
    if (static_cast<Atom>(x.data.l[0]) != atoms.wm_delete_window || !surfaces_.Owns(x.window)) return;
    Event out;
    out.type = Event::Type::CloseRequest;
    out.window = x.window;
    out.time_ms = MonotonicNowMs();
    Push(out);
}

void EventLoop::OnSelectionRequest(XEvent& e) {
    // The only selection we own is the instance lock, which holds no data: refuse every conversion.
    const XSelectionRequestEvent& r = e.xselectionrequest;
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = r.requestor;
    reply.xselection.selection = r.selection;
    reply.xselection.target = r.target;
    reply.xselection.property = kNone;
    reply.xselection.time = r.time;
    ErrorTrap trap(c_);  // the requestor may be gone
    XSendEvent(c_.display(), r.requestor, False, NoEventMask, &reply);
}

void EventLoop::OnMapping(XEvent& e) {
    if (e.xmapping.request == MappingKeyboard || e.xmapping.request == MappingModifier)
        XRefreshKeyboardMapping(&e.xmapping);
}

}  // namespace platform::x11
