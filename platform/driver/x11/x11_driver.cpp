// X11 driver: the platform::Driver on an X display, made of the termination signals' handling,
// the connection, the surfaces, the screen's other windows, the instance locks and the wait loop.
// Once the display is gone, every call is a harmless no-op and waiting reports DisplayGone.
#include "x11_driver.h"

#include <cstdio>
#include <cstdlib>

#include "connection.h"
#include "event_loop.h"
#include "driver/common/session_lock.h"
#include "instance_lock.h"
#include "program_screen.h"
#include "ownership.h"
#include "screen_windows.h"
#include "server_saver.h"
#include "surfaces.h"
#include "driver/common/termination_signals.h"
#include "work_area.h"
#include "xwayland_session.h"

namespace platform::x11 {

namespace {

// With PERCHLIN_X11_COUNTS naming a file, each wait that ends at its deadline appends the monotonic
// time and the requests sent and round trips made so far over both connections:
// "ms requests round_trips". The difference of two lines is what the time between them cost.
class RequestLog {
public:
    RequestLog() {
        const char* path = std::getenv("PERCHLIN_X11_COUNTS");
        if (path && *path) file_ = std::fopen(path, "w");
    }
    ~RequestLog() {
        if (file_) std::fclose(file_);
    }
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    void Tick(int64_t now_ms, const Connection& a, const Connection& b) {
        if (!file_) return;
        unsigned long requests = a.requests_sent() + (&a == &b ? 0 : b.requests_sent());
        unsigned long trips = a.round_trips() + (&a == &b ? 0 : b.round_trips());
        std::fprintf(file_, "%lld %lu %lu\n", static_cast<long long>(now_ms), requests, trips);
        std::fflush(file_);
    }

private:
    std::FILE* file_ = nullptr;
};

class X11Driver final : public Driver {
public:
    X11Driver(std::unique_ptr<TerminationSignals> signals, std::unique_ptr<Connection> c, std::string& error)
        : signals_(std::move(signals)),
          c_(std::move(c)),
          program_screen_(*c_),
          surfaces_(*c_, program_screen_.mapping(), error),
          screen_(*c_),
          saver_(*c_),
          lock_(*c_),
          loop_(*c_, surfaces_, program_screen_, *signals_) {
        surfaces_.SetScreenLooks(
            [this](Window w) {
                screen_.BeginTick();  // what the manager did since is taken in
                return screen_.OnTop(w, Ours());
            },
            [this] {
                Window active = screen_.Active();
                return surfaces_.Owns(active) ? Window{0} : active;
            },
            [this] {
                if (saver_.On()) return true;
                Display* d = c_->display();
                Rect root = Rect::FromSize(0, 0, DisplayWidth(d, c_->screen()), DisplayHeight(d, c_->screen()));
                return screen_.LockerShows(Ours(), root);
            },
            [this](Window w, uint64_t since) {
                screen_.BeginTick();
                return screen_.RaisedSince(w, since);
            });
    }
    bool valid() const { return surfaces_.valid(); }

    Rect WorkArea() override {
        const ScreenMapping& mapping = program_screen_.mapping();
        Size s = mapping.ProgramScreen();
        Rect screen{0, 0, s.width, s.height};
        if (c_->gone()) return screen;
        Rect area = mapping.ToProgram(x11::WorkArea(*c_)).Intersect(screen);
        return area.Empty() ? screen : area;
    }
    Size ScreenSize() override {
        if (c_->gone()) return {};
        return program_screen_.mapping().ProgramScreen();
    }

    NativeWindow CreateSurface(const SurfaceSpec& wanted) override { return surfaces_.Create(wanted); }
    void DestroySurface(NativeWindow w) override { surfaces_.Destroy(w); }
    void MoveSurface(NativeWindow w, const Rect& rect) override { surfaces_.Move(w, rect); }
    void SetSurfaceTitle(NativeWindow w, const std::string& title) override { surfaces_.SetTitle(w, title); }
    void ShowSurface(NativeWindow w, bool activate) override {
        surfaces_.Show(w, activate, loop_.last_input_time());
    }
    void HideSurface(NativeWindow w) override { surfaces_.Hide(w); }
    void RaiseSurface(NativeWindow w) override {
        const int64_t now = MonotonicNowMs();
        if (surfaces_.KeepsRaised(w, now)) return;             // the held state is renewed
        // A lift would change nothing; under XWayland the stacking X shows leaves out the
        // compositor's own windows, so the held state is asked for whatever it says.
        if (!surfaces_.OnXWayland() && screen_.OnTop(static_cast<Window>(w), Ours())) return;
        surfaces_.Raise(w, now, screen_.StackingChanges());
        // A window lifted after this one in the same tick (an owned dialog after its owner) must
        // be lifted too, whatever the kept stacking, which predates this lift, says.
        screen_.NoteLift();
    }
    void ActivateSurface(NativeWindow w) override { surfaces_.Activate(w, loop_.last_input_time()); }
    void Present(NativeWindow w, const Surface& pixels, const Rect& dirty) override {
        surfaces_.Present(w, pixels, dirty);
    }

    Event WaitEvent(int64_t deadline_ms) override {
        Event e = loop_.Wait(deadline_ms);
        screen_.BeginTick();
        if (e.type == Event::Type::None) log_.Tick(e.time_ms, *c_, screen_.watch());
        return e;
    }

    NativeWindow ActiveWindow() override { return screen_.Active(); }
    // A window of ours that holds the "above" state is passed over, as is every window of ours
    // under XWayland, whose stacking leaves out the compositor's own windows: the program then
    // keeps lifting it, which keeps the state, until it no longer wants to (a screen saver).
    NativeWindow TopmostWindow() override {
        return screen_.Topmost([this](Window w) {
            return surfaces_.HoldsAbove(w) || (surfaces_.OnXWayland() && surfaces_.Owns(w));
        });
    }
    NativeWindow Owner(NativeWindow w) override {
        Window named = screen_.Owner(static_cast<Window>(w));
        return BelievedOwner(*c_, static_cast<Window>(w), named, [this](Window x) { return surfaces_.Owns(x); });
    }
    std::optional<std::string> ProgramFile(NativeWindow w) override {
        return screen_.ProgramFile(static_cast<Window>(w));
    }

    int64_t WallClockMs() override { return WallClockNowMs(); }
    int64_t MonotonicMs() override { return MonotonicNowMs(); }

    // On a Wayland session's XWayland the session's lock file is taken too, which a native
    // Wayland clock holds; on any other X server the display's lock alone.
    bool ClaimSingleInstance(const std::string& name) override {
        if (!lock_.Claim(name)) return false;
        return !IsXWaylandServer(*c_) || session_lock_.Claim(SessionLockPathFromEnvironment(name));
    }

private:
    std::function<bool(Window)> Ours() {
        return [this](Window w) { return surfaces_.Owns(w); };
    }

    // Declared in the order they are built; torn down in reverse, the connection and then the
    // signals' handling last.
    std::unique_ptr<TerminationSignals> signals_;
    std::unique_ptr<Connection> c_;
    // Followed as the display changes; the surfaces and the wait loop map through it by reference.
    ProgramScreen program_screen_;
    Surfaces surfaces_;
    ScreenWindows screen_;
    ServerSaver saver_;
    InstanceLock lock_;
    SessionLock session_lock_;
    EventLoop loop_;
    RequestLog log_;
};

}  // namespace

std::unique_ptr<platform::Driver> OpenDisplayDriverOn(const std::string& display_name, std::string& error) {
    // Before connecting: a server that does not answer must not make the process unable to end.
    auto signals = std::make_unique<TerminationSignals>();
    std::unique_ptr<Connection> c = Connection::Open(display_name, error);
    if (!c) return nullptr;
    auto driver = std::make_unique<X11Driver>(std::move(signals), std::move(c), error);
    if (!driver->valid()) return nullptr;
    return driver;
}

std::unique_ptr<platform::Driver> OpenDisplayDriver(std::string& error) { return OpenDisplayDriverOn("", error); }

}  // namespace platform::x11
