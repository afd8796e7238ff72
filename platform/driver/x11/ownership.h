// X11 driver: ownership (WM_TRANSIENT_FOR) is believed only within one program: a window that
// names another client's window as its owner is owned by nothing, so no program can make itself
// part of ours (and keep ours covered) by claiming to be transient for it.
#pragma once

#include "xlib.h"

#include <functional>

#include "connection.h"

namespace platform::x11 {

// The owner to believe for `w`, given the owner it names: `named` when both windows come from one
// client, else 0. `ours` tells our own windows.
// Whether two windows were made by the same client; false when the server cannot tell.
bool SameClient(Connection& c, Window a, Window b);

Window BelievedOwner(Connection& c, Window w, Window named, const std::function<bool(Window)>& ours);

}  // namespace platform::x11
