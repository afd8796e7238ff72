// Wayland driver: the platform::Driver on a compositor, made of the termination signals' handling,
// the connection, the outputs, our surfaces, the seat, the list of toplevels, the wait loop and the
// session's instance lock. Once the compositor is gone, every call is a harmless no-op and waiting
// reports DisplayGone.
#include "wayland_driver.h"

#include <cstdlib>
#include <deque>

#include "connection.h"
#include "driver/common/clocks.h"
#include "driver/common/scale_setting.h"
#include "driver/common/session_lock.h"
#include "driver/common/termination_signals.h"
#include "event_loop.h"
#include "foreign_toplevels.h"
#include "outputs.h"
#include "seat.h"
#include "surfaces.h"

namespace platform::wayland {

namespace {

class WaylandDriver final : public Driver {
public:
    WaylandDriver(std::unique_ptr<TerminationSignals> signals, std::unique_ptr<Connection> c)
        : signals_(std::move(signals)),
          c_(std::move(c)),
          outputs_(*c_),
          surfaces_(*c_, mapping_, nullptr, events_),
          seat_(*c_, surfaces_, events_),
          toplevels_(*c_, [this](const std::string& app_id, const std::string& title) {
              return app_id == program_invocation_short_name && surfaces_.HasToplevelTitled(title);
          }),
          loop_(*c_, seat_, *signals_, events_) {
        // The outputs, the seat's devices and the toplevel list come in; then the keyboard's map.
        c_->Roundtrip();
        c_->Roundtrip();
        mapping_ = outputs_.ProgramScreen();  // its factor is kept from here
        surfaces_.SetOutput(outputs_.Chosen());
        seat_.SetScale(mapping_.factor());
        std::string refused;  // said once already, by ProgramScreen
        surfaces_.SetUsersFactor(ScaleSetting(std::getenv("PERCHLIN_SCALE"), refused));
        outputs_.OnChange([this] { FollowOutput(); });
    }
    bool valid() const { return !c_->gone(); }

    Size ScreenSize() override { return c_->gone() ? Size{} : mapping_.ProgramScreen(); }

    NativeWindow CreateSurface(const SurfaceSpec& wanted) override { return surfaces_.Create(wanted); }
    void DestroySurface(NativeWindow w) override { surfaces_.Destroy(w); }
    void MoveSurface(NativeWindow w, const Rect& rect) override { surfaces_.Move(w, rect); }
    void SetSurfaceTitle(NativeWindow w, const std::string& title) override { surfaces_.SetTitle(w, title); }
    // A shown toplevel is focused as the compositor decides; the clock never is, until clicked.
    void ShowSurface(NativeWindow w, bool) override { surfaces_.Show(w); }
    void HideSurface(NativeWindow w) override { surfaces_.Hide(w); }
    void RaiseSurface(NativeWindow w) override {
        // The layers keep the stacking; lifting the clock ends what covered it.
        if (w == 0 || w != surfaces_.Clock()) return;
        covering_ = 0;
        asked_ = false;
        surfaces_.SetClockCovered(false);
        surfaces_.Remap(w);
    }
    void ActivateSurface(NativeWindow w) override { surfaces_.Activate(w); }
    void Present(NativeWindow w, const Surface& pixels, const Rect& dirty) override {
        surfaces_.Present(w, pixels, dirty);
    }

    Event WaitEvent(int64_t deadline_ms) override {
        // The program looked at the top since another window was activated, and left it there.
        NoteActivation();
        if (Covering() && asked_) surfaces_.SetClockCovered(true);
        return loop_.Wait(deadline_ms);
    }

    NativeWindow ActiveWindow() override {
        if (NativeWindow ours = seat_.Focused()) return ours;
        return toplevels_.Activated();
    }
    NativeWindow TopmostWindow() override {
        NoteActivation();
        if (NativeWindow over = Covering()) {
            asked_ = true;
            return over;
        }
        if (NativeWindow clock = surfaces_.Clock()) return clock;
        return seat_.Focused();
    }
    NativeWindow Owner(NativeWindow w) override {
        return surfaces_.Owns(w) ? surfaces_.OwnerOf(w) : toplevels_.Parent(w);
    }
    std::optional<std::string> ProgramFile(NativeWindow w) override { return toplevels_.AppId(w); }

    int64_t WallClockMs() override { return WallClockNowMs(); }
    int64_t MonotonicMs() override { return MonotonicNowMs(); }

    bool ClaimSingleInstance(const std::string& name) override {
        return lock_.Claim(SessionLockPathFromEnvironment(name));
    }

private:
    // The output changed: the program's screen follows its new size (the factor stays).
    void FollowOutput() {
        ScreenMapping now = outputs_.ProgramScreenAt(mapping_.factor());
        if (now.monitor() == mapping_.monitor()) return;
        mapping_ = now;
        Event e;
        e.type = Event::Type::ScreenChanged;
        e.time_ms = MonotonicNowMs();
        events_.push_back(e);
    }

    // Another program's window became the activated one: it counts as on top of the clock.
    void NoteActivation() {
        if (toplevels_.activations() != seen_activations_) {
            seen_activations_ = toplevels_.activations();
            covering_ = toplevels_.Activated();
            asked_ = false;
        }
        if (covering_ && !toplevels_.Knows(covering_)) covering_ = 0;  // it closed
    }

    // What covers the clock: nothing while the clock or one of its windows has the keyboard (the
    // user chose it after that activation, which the compositor may report late), else the window
    // activated since the clock was last lifted. It covers again once the keyboard has gone.
    NativeWindow Covering() const { return seat_.Focused() ? 0 : covering_; }

    // Declared in the order they are built; torn down in reverse, the connection and then the
    // signals' handling last.
    std::unique_ptr<TerminationSignals> signals_;
    std::unique_ptr<Connection> c_;
    std::deque<Event> events_;
    ScreenMapping mapping_{Rect{0, 0, 640, 480}};
    Outputs outputs_;
    Surfaces surfaces_;
    Seat seat_;
    ForeignToplevels toplevels_;
    EventLoop loop_;
    SessionLock lock_;
    uint64_t seen_activations_ = 0;
    NativeWindow covering_ = 0;  // another program's window, activated since the clock was last lifted
    bool asked_ = false;          // the program has been told it is on top
};

}  // namespace

std::unique_ptr<platform::Driver> OpenDisplayDriverOn(const std::string& name, std::string& error) {
    // Before connecting: a compositor that does not answer must not make the process unable to end.
    auto signals = std::make_unique<TerminationSignals>();
    std::unique_ptr<Connection> c = Connection::Open(name, error);
    if (!c) return nullptr;
    auto driver = std::make_unique<WaylandDriver>(std::move(signals), std::move(c));
    if (!driver->valid()) {
        error = "the Wayland compositor closed the connection";
        return nullptr;
    }
    return driver;
}

std::unique_ptr<platform::Driver> OpenDisplayDriver(std::string& error) {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (!name || !*name) {
        error = "WAYLAND_DISPLAY is not set";
        return nullptr;
    }
    return OpenDisplayDriverOn(name, error);
}

}  // namespace platform::wayland
