// Activation and focus: one active top-level window on the whole screen, which may be ours or
// another program's; the keyboard focus in one of our windows while ours is active. Our own
// changes are synchronous (messages sent at once, the driver told); the driver's FocusIn and
// FocusOut report changes made from outside.
#pragma once

#include <cstdint>

#include "driver/driver.h"

namespace platform::user {

// Makes our top-level window `hwnd` the active one (WM_NCACTIVATE, WM_ACTIVATE with `how`), after
// deactivating the one before. A disabled window passes activation on to the enabled window it owns.
void Activate(uint16_t hwnd, int how, bool tell_driver);

// Our active window, if any, stops being active because `next` (0: another program) becomes so.
void Deactivate(uint16_t next);

// `hwnd` is being hidden or destroyed: when it is active, activation moves to its owner if that
// can take it, else leaves our program.
void ActivationLeaves(uint16_t hwnd);

// The focus leaves `hwnd` and everything inside it (it is being hidden or destroyed).
void FocusLeaves(uint16_t hwnd);

void OnFocusIn(NativeWindow native);
void OnFocusOut(NativeWindow native);

// The window that takes activation in place of a disabled one (the enabled window it owns), or 0.
uint16_t ModalSubstitute(uint16_t hwnd);

}  // namespace platform::user
