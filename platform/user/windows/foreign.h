// Windows of other programs as handles of ours. Each foreign top-level window the program meets
// (as the active or the topmost window, or as an owner) gets a handle that stays valid for as long
// as it is among the last kMaxForeign foreign windows used; older ones are recycled.
#pragma once

#include <cstdint>

#include "driver/driver.h"

namespace platform::user {

constexpr size_t kMaxForeign = 48;

// The handle for a window on the screen: ours, the window behind one of our popups, or a foreign
// window's (made on first sight). 0 for 0 or when no handle can be had.
uint16_t HandleForNative(NativeWindow native);

// The desktop window's handle, made on first use.
uint16_t DesktopHandle();

}  // namespace platform::user
