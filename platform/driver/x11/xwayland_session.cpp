// X11 driver: asking the server whether it is XWayland: the XWAYLAND extension (Xwayland 23.1 on),
// else its RandR outputs, which XWayland names XWAYLAND0, XWAYLAND1 and on.
#include "xwayland_session.h"

#include <string_view>

namespace platform::x11 {

namespace {

bool HasXWaylandOutputs(Connection& c) {
    Display* d = c.display();
    int event_base = 0, error_base = 0;
    c.NoteRoundTrips(2);
    if (!XRRQueryExtension(d, &event_base, &error_base)) return false;
    ErrorTrap trap(c);
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(d, c.root());
    if (!resources) return false;
    bool found = false;
    for (int i = 0; i < resources->noutput && !found; ++i) {
        c.NoteRoundTrips();
        XRROutputInfo* output = XRRGetOutputInfo(d, resources, resources->outputs[i]);
        if (!output) continue;
        found = std::string_view(output->name, static_cast<size_t>(output->nameLen)).substr(0, 8) == "XWAYLAND";
        XRRFreeOutputInfo(output);
    }
    XRRFreeScreenResources(resources);
    return found;
}

}  // namespace

bool IsXWaylandServer(Connection& c) {
    if (c.gone()) return false;
    int opcode = 0, event = 0, error = 0;
    c.NoteRoundTrips();
    if (XQueryExtension(c.display(), "XWAYLAND", &opcode, &event, &error)) return true;
    return HasXWaylandOutputs(c);
}

}  // namespace platform::x11
