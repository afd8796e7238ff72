// X11 driver: the part of the X root the program sees as its screen, and at what scale: the
// primary monitor (from RandR), each program pixel an N x N block where N comes from
// PERCHLIN_SCALE or the density the user gave other programs (Xft.dpi); followed as it changes.
#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "connection.h"
#include "driver/screen_mapping.h"

namespace platform::x11 {

struct Monitor {
    Rect rect;  // root coordinates
    bool primary = false;
};

// The monitor the program's screen is: the primary one, else the one whose corner is the root's
// origin, else the whole root. A monitor reaching past the root is cut to it.
Rect PrimaryMonitor(const std::vector<Monitor>& monitors, Size root);

// The whole scale factor: `scale_setting` (PERCHLIN_SCALE) when given, a whole number from 1 to
// ScreenMapping::kMaxFactor; anything else is refused with `warning` saying so. Without it,
// round(Xft.dpi / 96) from `resources` (the root's resource database), at least 1; 1 when neither says.
int ScaleFactor(const char* scale_setting, const char* resources, std::string& warning);

// The program's screen on the display, kept up to date as the display changes under it: RandR
// and the root's own structure events tell, on the connection the driver already reads, when the
// root is resized or its outputs or monitors change; the monitors are read again only then. The
// scale factor is chosen once, at start (a refused PERCHLIN_SCALE is reported on standard error).
class ProgramScreen {
public:
    explicit ProgramScreen(Connection& c);
    ProgramScreen(const ProgramScreen&) = delete;
    ProgramScreen& operator=(const ProgramScreen&) = delete;

    // Stays the same object as the screen changes: whoever maps through it follows.
    const ScreenMapping& mapping() const { return mapping_; }

    // Takes in an event when it tells of a change of the display (and the display's size in Xlib
    // with it); false for any other event.
    bool Note(XEvent& e);
    // After the events noted: reads the monitors again; true when the program's screen changed.
    bool Follow();

private:
    Rect ReadMonitor();

    Connection& c_;
    int randr_events_ = -1;  // RandR's first event number; -1 without it
    bool due_ = false;       // a change was noted and not yet followed
    ScreenMapping mapping_;
};

}  // namespace platform::x11
