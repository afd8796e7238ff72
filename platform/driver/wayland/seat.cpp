// Wayland driver: pointer and keyboard events.
#include "seat.h"

#include <linux/input-event-codes.h>
#include <unistd.h>

#include <cmath>

#include "driver/common/clocks.h"

namespace platform::wayland {

// Surfaces and the event queue are held by reference and must outlive the seat. `this` is the
// listener's user data, so the object must also stay at one address, which the deleted copy
// operations help to keep.
Seat::Seat(Connection& c, Surfaces& surfaces, std::deque<Event>& events)
    : c_(c), surfaces_(surfaces), events_(events), image_(c) {
    static const wl_seat_listener listener = {.capabilities = &Seat::OnCapabilities, .name = &Seat::OnName};
    if (c.globals().seat) wl_seat_add_listener(c.globals().seat, &listener, this);
}

Seat::~Seat() {
    if (pointer_) wl_pointer_destroy(pointer_);
    if (keyboard_) wl_keyboard_destroy(keyboard_);
}

// This can arrive again whenever a device comes or goes. Comparing the capabilities with the
// proxies already held means that a repeated announcement changes nothing, while a lost device has
// its proxy and its window cleared.
void Seat::OnCapabilities(void* data, wl_seat* seat, uint32_t caps) {
    auto* s = static_cast<Seat*>(data);
    static const wl_pointer_listener pointer = {.enter = &Seat::OnPointerEnter,
                                                .leave = &Seat::OnPointerLeave,
                                                .motion = &Seat::OnMotion,
                                                .button = &Seat::OnButton,
                                                .axis = &Seat::OnAxis,
                                                .frame = &Seat::OnFrame,
                                                .axis_source = &Seat::OnAxisSource,
                                                .axis_stop = &Seat::OnAxisStop,
                                                .axis_discrete = &Seat::OnAxisDiscrete,
                                                .axis_value120 = &Seat::OnAxisValue120};
    static const wl_keyboard_listener keyboard = {.keymap = &Seat::OnKeymap,
                                                  .enter = &Seat::OnKeyboardEnter,
                                                  .leave = &Seat::OnKeyboardLeave,
                                                  .key = &Seat::OnKey,
                                                  .modifiers = &Seat::OnModifiers,
                                                  .repeat_info = &Seat::OnRepeatInfo};
    bool has_pointer = caps & WL_SEAT_CAPABILITY_POINTER;
    bool has_keyboard = caps & WL_SEAT_CAPABILITY_KEYBOARD;
    if (has_pointer && !s->pointer_) {
        s->pointer_ = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(s->pointer_, &pointer, s);
    } else if (!has_pointer && s->pointer_) {
        wl_pointer_destroy(s->pointer_);
        s->pointer_ = nullptr;
        s->pointer_window_ = 0;
    }
    if (has_keyboard && !s->keyboard_) {
        s->keyboard_ = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(s->keyboard_, &keyboard, s);
    } else if (!has_keyboard && s->keyboard_) {
        wl_keyboard_destroy(s->keyboard_);
        s->keyboard_ = nullptr;
        s->keyboard_window_ = 0;
        // The release of a key held at this moment will not come through the destroyed proxy, so
        // its repeat has to be ended here.
        s->repeat_.Stop();
    }
}

void Seat::SetPointerAt(wl_fixed_t x, wl_fixed_t y) {
    // Rounding is down, not toward zero, so that positions left of or above the surface do not
    // fold onto its first pixel: with the origin at 100, 12.75 gives 112 and -0.25 gives 99.
    Point origin = surfaces_.OriginOf(pointer_window_);
    pointer_at_ = {origin.x + static_cast<int>(std::floor(wl_fixed_to_double(x))),
                   origin.y + static_cast<int>(std::floor(wl_fixed_to_double(y)))};
}

void Seat::OnPointerEnter(void* data, wl_pointer* pointer, uint32_t serial, wl_surface* surface, wl_fixed_t x,
                          wl_fixed_t y) {
    auto* s = static_cast<Seat*>(data);
    s->pointer_window_ = s->surfaces_.WindowOf(surface);
    // A window of 0 means that the surface is not one of ours. OnMotion and OnButton test the same
    // field, so pointer events are dropped until an entry finds a window.
    if (!s->pointer_window_) return;
    s->image_.Show(pointer, serial);
    // The entry carries a position, and a button may follow with no motion between. Passing it on
    // as a motion sets pointer_at_ first, so that such a click is not reported at the old place.
    OnMotion(data, nullptr, 0, x, y);
}

void Seat::OnPointerLeave(void* data, wl_pointer*, uint32_t, wl_surface*) {
    auto* s = static_cast<Seat*>(data);
    if (s->pointer_window_) s->surfaces_.OnPointerLeave(s->pointer_window_);
    s->pointer_window_ = 0;
}

void Seat::OnMotion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
    auto* s = static_cast<Seat*>(data);
    if (!s->pointer_window_) return;
    s->SetPointerAt(x, y);
    Event out;
    out.type = Event::Type::Motion;
    out.window = s->pointer_window_;
    out.screen = s->pointer_at_;
    out.modifiers = s->keys_.Modifiers();
    out.time_ms = MonotonicNowMs();
    s->PushPointer(out);
}

void Seat::PushPointer(const Event& e) {
    // While a click is held, later pointer events queue behind it, so a release cannot overtake
    // its press. Key events do not come this way and go straight to events_.
    std::deque<Event>& to = hold_until_ >= 0 ? held_ : events_;
    // Only the latest position of a burst matters.
    if (e.type == Event::Type::Motion && !to.empty() && to.back().type == Event::Type::Motion &&
        to.back().window == e.window)
        to.back() = e;
    else
        to.push_back(e);
}

void Seat::ReleaseHeld() {
    hold_until_ = -1;
    unsigned modifiers = keys_.Modifiers();
    for (Event& e : held_) {
        // With the keyboard here, its modifiers replace those recorded at the click, which were
        // taken before it arrived. If the wait ran out without it, the recorded ones stay.
        if (keyboard_window_) e.modifiers = modifiers;
        events_.push_back(e);
    }
    held_.clear();
}

int64_t Seat::NextDeadline() const {
    int64_t repeat = repeat_.NextDeadline();
    if (hold_until_ < 0) return repeat;
    // The earlier of the two, where -1 stands for none and must not win as the smaller number:
    // repeat 500 and hold 300 give 300, and so do repeat -1 and hold 300.
    return repeat < 0 || hold_until_ < repeat ? hold_until_ : repeat;
}

void Seat::OnButton(void* data, wl_pointer*, uint32_t serial, uint32_t, uint32_t button, uint32_t state) {
    auto* s = static_cast<Seat*>(data);
    if (!s->pointer_window_) return;
    Event out;
    switch (button) {
        case BTN_LEFT: out.button = MouseButton::Left; break;
        case BTN_MIDDLE: out.button = MouseButton::Middle; break;
        case BTN_RIGHT: out.button = MouseButton::Right; break;
        default: return;  // extra buttons: nothing on this platform uses them
    }
    bool down = state == WL_POINTER_BUTTON_STATE_PRESSED;
    out.type = down ? Event::Type::ButtonDown : Event::Type::ButtonUp;
    out.window = s->pointer_window_;
    out.screen = s->pointer_at_;
    out.modifiers = s->keys_.Modifiers();
    out.time_ms = MonotonicNowMs();
    if (down) {
        // The press is reported with its serial before TakeKeyboard is asked about the same
        // window.
        s->surfaces_.OnPress(s->pointer_window_, serial);
        // A window that already has the keyboard needs no wait. Otherwise the hold starts before
        // PushPointer below, so the press itself is the first event held.
        if (s->keyboard_window_ != s->pointer_window_ && s->surfaces_.TakeKeyboard(s->pointer_window_))
            s->hold_until_ = out.time_ms + kHoldMs;
    }
    s->PushPointer(out);
}

void Seat::OnKeymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
    auto* s = static_cast<Seat*>(data);
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) s->keys_.LoadKeymap(fd, size);
    // The descriptor came with the event and is ours to close, also for a format that is not
    // loaded. LoadKeymap has finished with it by now.
    close(fd);
}

void Seat::OnKeyboardEnter(void* data, wl_keyboard*, uint32_t, wl_surface* surface, wl_array*) {
    auto* s = static_cast<Seat*>(data);
    s->keyboard_window_ = s->surfaces_.WindowOf(surface);
    // A key that was repeating for the previous surface must not go on in this one. Keys already
    // down at the entry are not turned into presses either: the array that lists them is ignored.
    s->repeat_.Stop();
    if (s->keyboard_window_) s->surfaces_.OnKeyboardEnter(s->keyboard_window_);
}

void Seat::OnKeyboardLeave(void* data, wl_keyboard*, uint32_t, wl_surface* surface) {
    auto* s = static_cast<Seat*>(data);
    // The surface may be one we have destroyed already (then it comes as null): the keyboard has
    // left whatever had it.
    NativeWindow left = s->surfaces_.WindowOf(surface);
    // When the surface no longer maps to a window, the one recorded at the entry stands in, so
    // that Surfaces still hears of the leave.
    if (!left) left = s->keyboard_window_;
    if (left) s->surfaces_.OnKeyboardLeave(left);
    s->keyboard_window_ = 0;
    s->repeat_.Stop();
}

void Seat::PushKey(Event::Type type, uint32_t key, int64_t now_ms) {
    KeyTranslation t = keys_.Translate(key);
    // Keys without a virtual-key code, and keys while none of our windows has the keyboard,
    // produce no event. Repeats pass through here too and obey the same test.
    if (t.vk == 0 || !keyboard_window_) return;
    Event out;
    out.type = type;
    out.window = keyboard_window_;
    out.screen = pointer_at_;
    out.modifiers = keys_.Modifiers();
    out.vk = t.vk;
    // The character goes with the press; a release carries 0.
    out.ch = type == Event::Type::KeyDown ? t.ch : 0;
    out.time_ms = now_ms;
    events_.push_back(out);
}

void Seat::OnKey(void* data, wl_keyboard*, uint32_t serial, uint32_t, uint32_t key, uint32_t state) {
    auto* s = static_cast<Seat*>(data);
    int64_t now = MonotonicNowMs();
    if (state == WL_KEYBOARD_KEY_STATE_PRESSED) {
        s->surfaces_.NoteSerial(serial);
        // Press is called for non-repeating keys too, because it replaces the key being repeated:
        // pressing Shift while A is held ends A's repeat. Releasing A after B went down leaves B
        // repeating, since Release compares the key.
        s->repeat_.Press(key, s->keys_.Repeats(key), now);
        s->PushKey(Event::Type::KeyDown, key, now);
    } else {
        s->repeat_.Release(key);
        s->PushKey(Event::Type::KeyUp, key, now);
    }
}

void Seat::OnModifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched, uint32_t locked,
                       uint32_t group) {
    auto* s = static_cast<Seat*>(data);
    // The state is updated before ReleaseHeld, which reads the modifiers from it.
    s->keys_.UpdateModifiers(depressed, latched, locked, group);
    // The modifiers follow the keyboard's arrival: a click held for them can go.
    if (s->hold_until_ >= 0 && s->keyboard_window_) s->ReleaseHeld();
}

void Seat::OnRepeatInfo(void* data, wl_keyboard*, int32_t rate, int32_t delay) {
    static_cast<Seat*>(data)->repeat_.SetRate(rate, delay);
}

void Seat::OnTime(int64_t now_ms) {
    // This comes before the repeat, so that when both are due the held click enters the queue
    // ahead of the repeated key.
    if (hold_until_ >= 0 && now_ms >= hold_until_) ReleaseHeld();  // the keyboard did not come
    // Held keys repeat as presses alone, as Windows repeats WM_KEYDOWN.
    if (repeat_.TakeDue(now_ms)) PushKey(Event::Type::KeyDown, repeat_.key(), now_ms);
}

void Seat::ReportFocusChange() {
    NativeWindow now = Focused();
    // Focus is compared once after dispatch, not on each enter and leave, so moving between a
    // popup and its owner within one batch reports nothing.
    if (now == reported_focus_) return;
    int64_t t = MonotonicNowMs();
    // A window that Surfaces no longer owns gets no FocusOut, but reported_focus_ still moves on
    // below. Going from one owned window to another queues FocusOut, then FocusIn, with the same
    // time.
    if (reported_focus_ && surfaces_.Owns(reported_focus_)) {
        Event out;
        out.type = Event::Type::FocusOut;
        out.window = reported_focus_;
        out.time_ms = t;
        events_.push_back(out);
    }
    reported_focus_ = now;
    if (now) {
        Event out;
        out.type = Event::Type::FocusIn;
        out.window = now;
        out.time_ms = t;
        events_.push_back(out);
    }
}

}  // namespace platform::wayland
