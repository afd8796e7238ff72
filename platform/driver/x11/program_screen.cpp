// X11 driver: choosing the program's screen on the root: RandR's monitors and the scale factor.
#include "program_screen.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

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

// An empty list is a normal answer here: without RandR, with a version before 1.5 or after a
// failed request, PrimaryMonitor falls back to the whole root.
std::vector<Monitor> RandrMonitors(Connection& c) {
    std::vector<Monitor> out;
    Display* d = c.display();
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!XRRQueryExtension(d, &event_base, &error_base) || !XRRQueryVersion(d, &major, &minor)) return out;
    if (major < 1 || (major == 1 && minor < 5)) return out;  // monitors came with 1.5
    int count = 0;
    ErrorTrap trap(c);
    // True asks for active monitors only. The array belongs to the caller and is released with
    // XRRFreeMonitors once its rectangles are copied.
    XRRMonitorInfo* monitors = XRRGetMonitors(d, c.root(), True, &count);
    if (!monitors) return out;
    for (int i = 0; i < count; ++i)
        out.push_back({Rect::FromSize(monitors[i].x, monitors[i].y, monitors[i].width, monitors[i].height),
                       monitors[i].primary != 0});
    XRRFreeMonitors(monitors);
    return out;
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
    // An empty setting counts as unset and raises no warning.
    if (scale_setting && *scale_setting) {
        char* end = nullptr;
        errno = 0;
        long n = std::strtol(scale_setting, &end, 10);
        // The end pointer must reach the terminator, so "2x" and "1.5" are refused. After a
        // refusal control goes on to Xft.dpi instead of stopping at 1.
        if (*end == '\0' && errno == 0 && n >= 1 && n <= ScreenMapping::kMaxFactor) return static_cast<int>(n);
        warning = std::string("PERCHLIN_SCALE must be a whole number from 1 to ") +
                  std::to_string(ScreenMapping::kMaxFactor) + "; \"" + scale_setting + "\" is ignored";
    }
    std::optional<double> dpi = XftDpi(resources);
    if (!dpi) return 1;
    // Rounded to the nearest whole factor, halves up (the dpi is positive); done here rather than
    // by the maths library, which the clock would load for this alone.
    double ratio = *dpi / kBaseDpi;
    // Tested before the cast, since a huge dpi would not fit an int.
    if (ratio >= ScreenMapping::kMaxFactor) return ScreenMapping::kMaxFactor;
    int n = static_cast<int>(ratio);
    // 120 dpi is 1.25 and stays 1; 144 dpi is 1.5 and becomes 2; 40 dpi truncates to 0 and is
    // raised to 1 below.
    if (ratio - n >= 0.5) ++n;
    return n < 1 ? 1 : n;
}

ScreenMapping ReadProgramScreen(Connection& c) {
    Size root{DisplayWidth(c.display(), c.screen()), DisplayHeight(c.display(), c.screen())};
    std::string warning;
    // Either string may be null, which ScaleFactor takes as not given. Xlib owns the resource
    // string, so it is not freed here.
    int factor = ScaleFactor(std::getenv("PERCHLIN_SCALE"), XResourceManagerString(c.display()), warning);
    if (!warning.empty()) std::fprintf(stderr, "perchlin: %s\n", warning.c_str());
    return ScreenMapping(PrimaryMonitor(RandrMonitors(c), root), factor);
}

}  // namespace platform::x11
