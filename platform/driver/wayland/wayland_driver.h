// The Wayland display driver: the clock on the overlay layer of a compositor that offers layer
// shell (zwlr_layer_shell_v1), its dialogs and menus through xdg-shell, its pixels in shared memory.
//
// Screen coordinates. The program's screen is the chosen output, measured in its surface
// coordinates (a program pixel is one surface coordinate; each surface's buffer holds it at the
// surface's density, density.h: a factor x factor block, or at a fractional scale the output's own
// pixels). A layer surface lies where the program puts it, as margins from the output's edges. A
// toplevel's place is the compositor's alone and is never told to a client, so the program keeps
// the rectangle it asked for (a dialog centred on the screen stays "centred" for it, wherever the
// compositor shows it), and every surface's pointer positions are reported as that rectangle's
// corner plus the position in the surface: what the program sees of a surface and of the pointer
// over it always agree, and a popup is asked for at its place relative to its owner's rectangle,
// which is where the program's menu code expects it.
//
// Other programs' windows. Where the compositor lists toplevels (zwlr_foreign_toplevel_manager_v1),
// the activated one is the active window, its app_id its program's file name. The clock's layer is
// above every window, so the clock is the topmost window, except that another program's window
// that has just been activated is reported topmost until the program lifts the clock (RaiseSurface);
// a program that looks and does not lift it (the screen saver's rule) has the clock covered: it is
// taken off the screen until it is lifted again. Where the compositor lists nothing, the clock is
// simply always on top.
#pragma once

#include <memory>
#include <string>

#include "driver/driver.h"

namespace platform::wayland {

// The driver on the compositor named by $WAYLAND_DISPLAY, or nullptr with `error` saying why it
// cannot serve (no WAYLAND_DISPLAY, no compositor there, no layer shell offered).
std::unique_ptr<platform::Driver> OpenDisplayDriver(std::string& error);

// The same on a named socket (tests).
std::unique_ptr<platform::Driver> OpenDisplayDriverOn(const std::string& name, std::string& error);

}  // namespace platform::wayland
