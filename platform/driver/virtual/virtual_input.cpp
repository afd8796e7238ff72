// The virtual desktop's input, as a user gives it: buttons with an implicit grab (the release goes
// where the press went), the pointer, keys to the active window with their modifier keys, typed
// text, and the window manager's close request. Each step lets the program run until idle.
#include <string>

#include "driver/virtual/us_keyboard.h"
#include "driver/virtual/virtual_desktop.h"
#include "driver/virtual/world.h"

namespace platform {

using virtual_desktop::World;

namespace {

using Lock = std::unique_lock<std::mutex>;

// Turns a user's gestures, given in display pixels, into queued events and changes of activation.
// The public methods take mu once and pass the lock down to Press, Release and Stroke, because
// RunUntilIdle waits on it. Press stores the window under the pointer in grab, and Release and
// MoveMouse aim at that window for as long as button_held is set. Windows that are not the
// program's receive no events; pressing on one raises and activates it instead.
bool IsOurs(const World& world, NativeWindow w) {
    const virtual_desktop::WindowRecord* r = world.Find(w);
    return r && r->info.ours;
}

void QueuePointer(World& world, Event::Type type, NativeWindow target, Point screen, MouseButton button,
                  unsigned modifiers) {
    Event e;
    e.type = type;
    e.window = target;
    e.screen = screen;
    e.button = button;
    e.modifiers = modifiers;
    // Queue keeps the position of button and motion events as set here and adds the time.
    world.Queue(e);
}

void Press(World& world, Lock& lock, Point screen, MouseButton button, unsigned modifiers) {
    world.pointer = screen;
    NativeWindow target = world.TopAt(screen);
    // Stored even when it is 0 or another program's window. With button_held this tells a press on
    // the bare desktop from no press at all: if the pointer then moves over one of our surfaces,
    // the release still goes nowhere.
    world.grab = target;
    world.button_held = true;
    if (target != 0 && !IsOurs(world, target)) {
        world.Raise(target);
        world.ActivateFromOutside(target);
    } else if (target != 0) {
        // Our own surface is neither raised nor activated here; that is left to the program when
        // it handles the event.
        QueuePointer(world, Event::Type::ButtonDown, target, screen, button, modifiers);
    }
    world.RunUntilIdle(lock);
}

void Release(World& world, Lock& lock, Point screen, MouseButton button, unsigned modifiers) {
    world.pointer = screen;
    // Must be read before the two fields are cleared. If the pressed surface was removed
    // meanwhile, World::Remove has set grab to 0 but button_held is still true, so the release is
    // dropped instead of reaching whatever now lies under the pointer.
    NativeWindow target = world.button_held ? world.grab : world.TopAt(screen);
    world.grab = 0;
    world.button_held = false;
    if (IsOurs(world, target)) QueuePointer(world, Event::Type::ButtonUp, target, screen, button, modifiers);
    world.RunUntilIdle(lock);
}

void KeyEvent(World& world, Lock& lock, Event::Type type, uint16_t vk, unsigned modifiers, uint8_t ch) {
    // Checked anew for each event: if the program hides its surface on a KeyDown and activates no
    // other, active is 0 and the matching KeyUp is not sent.
    if (!IsOurs(world, world.active)) return;  // another program has the keyboard
    Event e;
    e.type = type;
    e.window = world.active;
    e.vk = vk;
    e.ch = ch;
    e.modifiers = modifiers;
    world.Queue(e);
    world.RunUntilIdle(lock);
}

struct ModifierKey {
    unsigned bit;
    uint16_t vk;
};
constexpr ModifierKey kModifierKeys[] = {{kModShift, 0x10}, {kModControl, 0x11}, {kModAlt, 0x12}};

// Each event carries the modifiers held just before it. For Shift and Control the order is Shift
// down with none, Control down with Shift, the key down and up with both, Control up with both,
// Shift up with Shift. Only the main KeyDown carries ch, and modifier bits missing from
// kModifierKeys are not passed on.
void Stroke(World& world, Lock& lock, uint16_t vk, unsigned modifiers, uint8_t ch) {
    unsigned held = 0;
    for (const ModifierKey& m : kModifierKeys) {
        if (!(modifiers & m.bit)) continue;
        KeyEvent(world, lock, Event::Type::KeyDown, m.vk, held, 0);
        held |= m.bit;
    }
    KeyEvent(world, lock, Event::Type::KeyDown, vk, held, ch);
    KeyEvent(world, lock, Event::Type::KeyUp, vk, held, 0);
    for (auto it = std::rbegin(kModifierKeys); it != std::rend(kModifierKeys); ++it) {
        if (!(modifiers & it->bit)) continue;
        KeyEvent(world, lock, Event::Type::KeyUp, it->vk, held, 0);
        held &= ~it->bit;
    }
}

}  // namespace

void VirtualDesktop::Click(Point screen, MouseButton button, unsigned modifiers) {
    Lock lock(world_->mu);
    Press(*world_, lock, screen, button, modifiers);
    Release(*world_, lock, screen, button, modifiers);
}

void VirtualDesktop::DoubleClick(Point screen, MouseButton button, unsigned modifiers) {
    Lock lock(world_->mu);
    Press(*world_, lock, screen, button, modifiers);
    Release(*world_, lock, screen, button, modifiers);
    // Events are stamped with the virtual clock, so this sets the two clicks apart in time.
    // Program deadlines that fall within the gap are stepped through before the second press.
    world_->Advance(lock, kDoubleClickGapMs);
    Press(*world_, lock, screen, button, modifiers);
    Release(*world_, lock, screen, button, modifiers);
}

void VirtualDesktop::ButtonDown(Point screen, MouseButton button, unsigned modifiers) {
    Lock lock(world_->mu);
    Press(*world_, lock, screen, button, modifiers);
}

void VirtualDesktop::ButtonUp(Point screen, MouseButton button, unsigned modifiers) {
    Lock lock(world_->mu);
    Release(*world_, lock, screen, button, modifiers);
}

void VirtualDesktop::MoveMouse(Point screen, unsigned modifiers) {
    Lock lock(world_->mu);
    // Set before the early return, since later key, focus and close events are stamped with this
    // position.
    world_->pointer = screen;
    NativeWindow target = world_->button_held ? world_->grab : world_->TopAt(screen);
    if (!IsOurs(*world_, target)) return;
    // Motion carries Left whether or not a button is held, so the field says nothing about the
    // button state.
    QueuePointer(*world_, Event::Type::Motion, target, screen, MouseButton::Left, modifiers);
    world_->RunUntilIdle(lock);
}

void VirtualDesktop::Key(uint16_t vk, unsigned modifiers, uint8_t ch) {
    Lock lock(world_->mu);
    Stroke(*world_, lock, vk, modifiers, ch);
}

void VirtualDesktop::Type(const std::string& text) {
    Lock lock(world_->mu);
    for (char c : text) {
        std::optional<virtual_desktop::KeyStroke> k = virtual_desktop::StrokeFor(c);
        if (!k) virtual_desktop::Fail(std::string("Type: no key gives the character '") + c + "'");
        // A shifted character takes four events: Shift down, key down, key up, Shift up. The
        // program runs after each, so a character can act on what the one before it changed.
        Stroke(*world_, lock, k->vk, k->shift ? unsigned{kModShift} : 0u, k->ch);
    }
}

void VirtualDesktop::RequestClose(NativeWindow ours) {
    Lock lock(world_->mu);
    if (!IsOurs(*world_, ours)) virtual_desktop::Fail("RequestClose: " + std::to_string(ours) + " is not the program's");
    Event e;
    e.type = Event::Type::CloseRequest;
    e.window = ours;
    // This only asks: the window stays on the desktop unless the program destroys it.
    world_->Queue(e);
    world_->RunUntilIdle(lock);
}

}  // namespace platform
