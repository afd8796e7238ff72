// X11 driver: choosing the program's screen on the root, RandR's monitors and the scale factor, and
// following it as the display changes.
#include "program_screen.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "driver/common/scale_setting.h"

namespace platform::x11 {

namespace {

// Scale 1 stands for this density, so an Xft.dpi of 192 gives a ratio of 2.
constexpr double kBaseDpi = 96.0;

// Xft.dpi as other programs read it (the "Xft" program's "dpi" resource); nothing when absent or
// not a positive number.
std::optional<double> XftDpi(const char* resources) {
    if (!resources || !*resources) return std::nullopt;
    XrmInitialize();
    // The database is a parsed copy of the string, and every path past the null check below must
    // reach XrmDestroyDatabase.
    XrmDatabase db = XrmGetStringDatabase(resources);
    if (!db) return std::nullopt;
    std::optional<double> dpi;
    char* type = nullptr;
    XrmValue value{};
    if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        // The value points into the database, so its text is copied out before the database goes.
        // strnlen stops at the terminator or at the stated size, whichever comes first.
        std::string text(value.addr, strnlen(value.addr, value.size));
        char* end = nullptr;
        // strtod sets errno only on failure, so an old value has to be cleared first. The checks
        // after it drop text with no number, out-of-range values, infinities, NaN, zero and
        // negatives.
        errno = 0;
        double d = std::strtod(text.c_str(), &end);
        if (end != text.c_str() && errno == 0 && std::isfinite(d) && d > 0) dpi = d;
    }
    XrmDestroyDatabase(db);
    return dpi;
}

}  // namespace

Rect PrimaryMonitor(const std::vector<Monitor>& monitors, Size root) {
    Rect whole{0, 0, root.width, root.height};
    // Gives the first match in list order, cut to the root. With a root 1920 wide, a monitor
    // spanning x 1280 to 2560 becomes 1280 to 1920. One lying wholly outside the root is passed
    // over, so even a primary monitor can lose to the next rule.
    auto first = [&](auto&& wanted) -> std::optional<Rect> {
        for (const Monitor& m : monitors)
            if (wanted(m) && !m.rect.Intersect(whole).Empty()) return m.rect.Intersect(whole);
        return std::nullopt;
    };
    if (auto primary = first([](const Monitor& m) { return m.primary; })) return *primary;
    if (auto at_origin = first([](const Monitor& m) { return m.rect.left == 0 && m.rect.top == 0; })) return *at_origin;
    return whole;
}

int ScaleFactor(const char* scale_setting, const char* resources, std::string& warning) {
    if (std::optional<int> set = ScaleSetting(scale_setting, warning)) return *set;
    std::optional<double> dpi = XftDpi(resources);
    if (!dpi) return 1;
    // Rounded to the nearest whole factor, halves up (the dpi is positive); done here rather than
    // by the maths library, which the clock would load for this alone.
    double ratio = *dpi / kBaseDpi;
    if (ratio >= ScreenMapping::kMaxFactor) return ScreenMapping::kMaxFactor;
    int n = static_cast<int>(ratio);
    if (ratio - n >= 0.5) ++n;
    return n < 1 ? 1 : n;
}

namespace {

int StartFactor(Connection& c) {
    std::string warning;
    int factor = ScaleFactor(std::getenv("PERCHLIN_SCALE"), XResourceManagerString(c.display()), warning);
    if (!warning.empty()) std::fprintf(stderr, "perchlin: %s\n", warning.c_str());
    return factor;
}

}  // namespace

ProgramScreen::ProgramScreen(Connection& c) : c_(c), mapping_(Rect{}, StartFactor(c)) {
    if (c.gone()) return;
    Display* d = c.display();
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    c.NoteRoundTrips(2);  // the extension's query and its version
    if (XRRQueryExtension(d, &event_base, &error_base) && XRRQueryVersion(d, &major, &minor)) {
        // Monitors came with 1.5; before them the root is the screen, and only its size changes.
        if (major > 1 || (major == 1 && minor >= 5)) randr_events_ = event_base;
    }
    // The root's ConfigureNotify tells of a new size and of monitors set or removed (which RandR
    // itself does not report); RandR's own events of outputs and CRTCs turned on, off or moved.
    XSelectInput(d, c.root(), StructureNotifyMask);
    if (randr_events_ >= 0)
        XRRSelectInput(d, c.root(), RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
    mapping_ = ScreenMapping(ReadMonitor(), mapping_.factor());
}

bool ProgramScreen::Note(XEvent& e) {
    bool root_configured = e.type == ConfigureNotify && e.xconfigure.window == c_.root();
    bool randr = randr_events_ >= 0 &&
                 (e.type == randr_events_ + RRScreenChangeNotify || e.type == randr_events_ + RRNotify);
    if (!root_configured && !randr) return false;
    // Xlib's idea of the root's size follows these two.
    if (e.type != randr_events_ + RRNotify) XRRUpdateConfiguration(&e);
    due_ = true;
    return true;
}

bool ProgramScreen::Follow() {
    if (!due_ || c_.gone()) return false;
    due_ = false;
    Rect monitor = ReadMonitor();
    if (monitor == mapping_.monitor()) return false;
    mapping_ = ScreenMapping(monitor, mapping_.factor());
    return true;
}

Rect ProgramScreen::ReadMonitor() {
    Display* d = c_.display();
    Size root{DisplayWidth(d, c_.screen()), DisplayHeight(d, c_.screen())};
    std::vector<Monitor> monitors;
    if (randr_events_ >= 0) {
        int count = 0;
        ErrorTrap trap(c_);
        c_.NoteRoundTrips();
        XRRMonitorInfo* found = XRRGetMonitors(d, c_.root(), True, &count);
        for (int i = 0; found && i < count; ++i)
            monitors.push_back({Rect::FromSize(found[i].x, found[i].y, found[i].width, found[i].height),
                                found[i].primary != 0});
        if (found) XRRFreeMonitors(found);
    }
    return PrimaryMonitor(monitors, root);
}

}  // namespace platform::x11
