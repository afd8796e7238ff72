// End-to-end tests: a program on the X11 driver alone, without the Windows layer above it. It
// shows one surface without activating it, lifts it above the other programs once a second
// unless it is on top already, activates it when clicked, and reports what it sees on stdout.
//   driverprog [--rect X,Y,W,H] [--lock NAME] [--expect FILE.ppm]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "driver/x11/x11_driver.h"
#include "image_file.h"

namespace {

platform::Surface Pattern(int width, int height) {
    platform::Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            s.Set(x, y, (x == 0 || y == 0 || x == width - 1 || y == height - 1)
                            ? 0x000000
                            : static_cast<platform::Pixel>((((x * 5) & 0xFF) << 16) | (((y * 11) & 0xFF) << 8) | 0x80));
    return s;
}

void Say(const char* format, auto... args) {
    std::printf(format, args...);
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    platform::Rect rect = platform::Rect::FromSize(454, 0, 93, 17);
    std::string lock = "driverprog";
    std::string expect;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--rect")) {
            int x, y, w, h;
            if (std::sscanf(argv[i + 1], "%d,%d,%d,%d", &x, &y, &w, &h) == 4) rect = platform::Rect::FromSize(x, y, w, h);
        } else if (!std::strcmp(argv[i], "--lock")) {
            lock = argv[i + 1];
        } else if (!std::strcmp(argv[i], "--expect")) {
            expect = argv[i + 1];
        }
    }
    std::string error;
    std::unique_ptr<platform::Driver> driver = platform::x11::OpenDisplayDriver(error);
    if (!driver) {
        std::fprintf(stderr, "driverprog: %s\n", error.c_str());
        return 1;
    }
    if (!driver->ClaimSingleInstance(lock)) {
        Say("already running");
        return 3;
    }
    platform::Surface pixels = Pattern(rect.Width(), rect.Height());
    if (!expect.empty()) WritePpm(expect, Image{pixels.Width(), pixels.Height(), pixels.Pixels()});
    platform::NativeWindow w = driver->CreateSurface({platform::SurfaceKind::TopLevel, rect, "driverprog", 0, false, {}});
    driver->Present(w, pixels, pixels.Bounds());
    driver->ShowSurface(w, false);
    Say("window 0x%llx", static_cast<unsigned long long>(w));

    // Ticks fall just after the wall clock's whole seconds, as the platform's one-second timers do.
    int64_t tick = driver->MonotonicMs() + 1000 - driver->WallClockMs() % 1000 + 5;
    for (;;) {
        platform::Event e = driver->WaitEvent(tick);
        using T = platform::Event::Type;
        switch (e.type) {
            case T::None: {
                tick += 1000;  // from the previous deadline, so ticks do not drift
                platform::NativeWindow active = driver->ActiveWindow();
                platform::NativeWindow top = driver->TopmostWindow();
                if (top != w && driver->Owner(top) != w) {
                    driver->RaiseSurface(w);
                    Say("lift");
                }
                auto file = driver->ProgramFile(active);
                Say("tick active=0x%llx top=0x%llx program=%s", static_cast<unsigned long long>(active),
                    static_cast<unsigned long long>(top), file ? file->c_str() : "?");
                break;
            }
            case T::ButtonDown:
                driver->ActivateSurface(w);  // as the platform does with a click on an inactive window
                Say("button-down %d %d mods=%u", e.screen.x, e.screen.y, e.modifiers);
                break;
            case T::ButtonUp: Say("button-up %d %d", e.screen.x, e.screen.y); break;
            case T::KeyDown: Say("key-down vk=0x%02x ch=%d", e.vk, e.ch); break;
            case T::KeyUp: Say("key-up vk=0x%02x", e.vk); break;
            case T::FocusIn: Say("focus-in"); break;
            case T::FocusOut: Say("focus-out"); break;
            case T::CloseRequest: Say("close"); return 0;
            case T::Terminate: Say("terminate"); return 0;
            case T::DisplayGone: std::fprintf(stderr, "driverprog: the display has gone\n"); return 1;
            case T::ScreenChanged: {
                platform::Size s = driver->ScreenSize();
                Say("screen %d %d", s.width, s.height);
                break;
            }
            case T::Motion: break;
        }
    }
}
