// The display driver of the virtual desktop: what a program sees of the desktop. It shows surfaces,
// reports the desktop's queued input and its virtual clocks, and answers for other programs' windows.
#pragma once

#include <cstdint>
#include <memory>

#include "driver/driver.h"

namespace platform::virtual_desktop {

class World;
struct WindowRecord;

class VirtualDriver final : public Driver {
public:
    explicit VirtualDriver(std::shared_ptr<World> world);
    // A program ending: its surfaces go and its instance locks are given up.
    ~VirtualDriver() override;

    Size ScreenSize() override;
    NativeWindow CreateSurface(const SurfaceSpec& wanted) override;
    void DestroySurface(NativeWindow w) override;
    void MoveSurface(NativeWindow w, const Rect& rect) override;
    void SetSurfaceTitle(NativeWindow w, const std::string& title) override;
    // Showing a hidden surface puts it on top, as a window manager does when a window is mapped.
    void ShowSurface(NativeWindow w, bool activate) override;
    void HideSurface(NativeWindow w) override;
    void RaiseSurface(NativeWindow w) override;
    // Activates and raises a shown surface; a hidden one cannot take the focus and stays as it is.
    void ActivateSurface(NativeWindow w) override;
    void Present(NativeWindow w, const Surface& pixels, const Rect& dirty) override;
    Event WaitEvent(int64_t deadline_ms) override;
    NativeWindow ActiveWindow() override;
    NativeWindow TopmostWindow() override;
    NativeWindow Owner(NativeWindow w) override;
    std::optional<std::string> ProgramFile(NativeWindow w) override;
    int64_t WallClockMs() override;
    int64_t MonotonicMs() override;
    bool ClaimSingleInstance(const std::string& name) override;
    void TraceText(NativeWindow w, std::string_view text) override;

private:
    // The surface when it is one of this desktop's own (ours); nullptr otherwise.
    WindowRecord* Ours(NativeWindow w);
    std::shared_ptr<World> world_;
    uint64_t id_;
};

}  // namespace platform::virtual_desktop
