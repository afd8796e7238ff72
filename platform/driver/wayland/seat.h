// Wayland driver: the seat's pointer and keyboard, made into the platform's input events. Pointer
// positions are surface coordinates, reported in the program's screen coordinates as the
// surface's program rectangle's corner plus them (see wayland_driver.h). Focus changes are
// reported for top-level surfaces alone: a popup that takes the keyboard stands for its owner.
// A click on the clock, which has no keyboard until then, lets it take the keyboard; the click is
// held until the keyboard's modifiers arrive with it (a client learns them only with the focus),
// so that a Ctrl+click is seen as one, or for kHoldMs at most.
#pragma once

#include <wayland-client.h>

#include <deque>

#include "connection.h"
#include "driver/driver.h"
#include "key_repeat.h"
#include "keyboard.h"
#include "pointer_image.h"
#include "surfaces.h"

namespace platform::wayland {

class Seat {
public:
    // Listens from now on; the pointer and keyboard arrive with the next round trips.
    Seat(Connection& c, Surfaces& surfaces, std::deque<Event>& events);
    // The buffers' scale, at which the pointer's image is drawn too.
    void SetScale(int scale) { image_.SetScale(scale); }
    ~Seat();
    Seat(const Seat&) = delete;
    Seat& operator=(const Seat&) = delete;

    // The keyboard's focus, as the top-level surface it stands for (0: not ours).
    NativeWindow Focused() const { return surfaces_.FocusOwner(keyboard_window_); }
    // After events were dispatched: a FocusIn or FocusOut for each change of Focused().
    void ReportFocusChange();
    static constexpr int64_t kHoldMs = 300;

    // When the next key repeat or the end of a held click is due (-1: none), and doing what is due.
    int64_t NextDeadline() const;
    void OnTime(int64_t now_ms);

private:
    static void OnCapabilities(void* data, wl_seat*, uint32_t caps);
    static void OnName(void*, wl_seat*, const char*) {}
    static void OnPointerEnter(void* data, wl_pointer*, uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
    static void OnPointerLeave(void* data, wl_pointer*, uint32_t serial, wl_surface* surface);
    static void OnMotion(void* data, wl_pointer*, uint32_t time, wl_fixed_t x, wl_fixed_t y);
    static void OnButton(void* data, wl_pointer*, uint32_t serial, uint32_t time, uint32_t button, uint32_t state);
    static void OnAxis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
    static void OnFrame(void*, wl_pointer*) {}
    static void OnAxisSource(void*, wl_pointer*, uint32_t) {}
    static void OnAxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
    static void OnAxisDiscrete(void*, wl_pointer*, uint32_t, int32_t) {}
    static void OnAxisValue120(void*, wl_pointer*, uint32_t, int32_t) {}
    static void OnKeymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size);
    static void OnKeyboardEnter(void* data, wl_keyboard*, uint32_t serial, wl_surface* surface, wl_array* keys);
    static void OnKeyboardLeave(void* data, wl_keyboard*, uint32_t serial, wl_surface* surface);
    static void OnKey(void* data, wl_keyboard*, uint32_t serial, uint32_t time, uint32_t key, uint32_t state);
    static void OnModifiers(void* data, wl_keyboard*, uint32_t serial, uint32_t depressed, uint32_t latched,
                            uint32_t locked, uint32_t group);
    static void OnRepeatInfo(void* data, wl_keyboard*, int32_t rate, int32_t delay);

    void SetPointerAt(wl_fixed_t x, wl_fixed_t y);
    void PushKey(Event::Type type, uint32_t key, int64_t now_ms);
    // Pointer events go here while a click waits for the keyboard.
    void PushPointer(const Event& e);
    void ReleaseHeld();

    Connection& c_;
    Surfaces& surfaces_;
    std::deque<Event>& events_;
    wl_pointer* pointer_ = nullptr;
    wl_keyboard* keyboard_ = nullptr;
    NativeWindow pointer_window_ = 0;
    Point pointer_at_;  // program screen coordinates
    NativeWindow keyboard_window_ = 0;
    NativeWindow reported_focus_ = 0;
    Keyboard keys_;
    KeyRepeat repeat_;
    PointerImage image_;
    std::deque<Event> held_;
    int64_t hold_until_ = -1;  // while a click waits for the keyboard's modifiers
};

}  // namespace platform::wayland
