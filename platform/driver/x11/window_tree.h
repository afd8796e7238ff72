// X11 driver: reading the window tree, surviving a window that vanishes meanwhile.
#pragma once

#include "xlib.h"

#include <optional>
#include <vector>

#include "connection.h"

namespace platform::x11 {

// The children of a window, bottom first; empty when it is gone. `parent` gets its parent.
std::vector<Window> ChildrenOf(Connection& c, Window w, Window* parent = nullptr);

// The first window in `frame` (itself included), breadth first, that carries WM_STATE: the window
// manager's client in its frame. 0 when none does; nothing when a window vanished meanwhile.
std::optional<Window> FindClient(Connection& c, Window frame);

}  // namespace platform::x11
