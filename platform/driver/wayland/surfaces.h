// Wayland driver: our surfaces and the roles the compositor knows them by.
//   the clock       the first plain top-level surface (not a dialog): a layer surface on the overlay
//                   layer, anchored to the output's top and right edges, placed by margins, with no
//                   exclusive zone, taking the keyboard only after a click on it;
//   desktop icons   popups without an owner: layer surfaces at the bottom left, likewise;
//   top levels      dialogs, message boxes, other windows: xdg toplevels, with their owner as parent
//                   where the owner is one too;
//   popups          menus and drop-down lists: xdg popups placed by a positioner at their place
//                   relative to their owner.
// A surface's role objects exist while it is shown; hiding it destroys them and showing it makes
// them anew. Each keeps a copy of the pixels last presented, in buffer pixels at its density, so
// that a configure is answered at once and a present sends only what changed; a new density (the
// compositor prefers another scale for it) draws the copy again and sends it whole.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/surface.h"
#include "connection.h"
#include "density.h"
#include "driver/driver.h"
#include "driver/screen_mapping.h"
#include "shm_buffers.h"
#include "surface_scale.h"

namespace platform::wayland {

class Surfaces {
public:
    // `output` is where layer surfaces go; events the compositor asks for (a close, the end of a
    // popup) are appended to `events`.
    Surfaces(Connection& c, const ScreenMapping& mapping, wl_output* output, std::deque<Event>& events);
    ~Surfaces();
    Surfaces(const Surfaces&) = delete;
    Surfaces& operator=(const Surfaces&) = delete;

    // The output layer surfaces go on, once the outputs are known.
    void SetOutput(wl_output* output) { output_ = output; }
    // The user's own factor (PERCHLIN_SCALE), which no scale the compositor prefers overrides.
    void SetUsersFactor(std::optional<int> factor) { users_factor_ = factor; }

    NativeWindow Create(const SurfaceSpec& wanted);
    void Destroy(NativeWindow w);
    void Move(NativeWindow w, const Rect& rect);
    void SetTitle(NativeWindow w, const std::string& title);
    void Show(NativeWindow w);
    void Hide(NativeWindow w);
    // Lets the clock take the keyboard, when the click that led here was on it.
    void Activate(NativeWindow w);
    // A click on `w`: when it is the clock without the keyboard, lets it take it; true then.
    bool TakeKeyboard(NativeWindow w);
    void Present(NativeWindow w, const Surface& pixels, const Rect& dirty);

    bool Owns(NativeWindow w) const { return entries_.count(w) != 0; }
    NativeWindow OwnerOf(NativeWindow w) const;
    // The clock's surface while it is shown, else 0.
    NativeWindow Clock() const;
    // Shows again a shown surface the compositor closed.
    void Remap(NativeWindow w);
    // Takes the clock off the screen while another program's window covers it, and back.
    void SetClockCovered(bool covered);
    bool clock_covered() const { return clock_covered_; }
    // Whether one of our shown top levels has this title (xdg toplevels alone are listed by the
    // compositor with other programs' windows).
    bool HasToplevelTitled(const std::string& title) const;

    // From the seat: which of ours a surface is (0: none), where its program rectangle lies, and
    // the top-level surface a focused popup stands for.
    NativeWindow WindowOf(wl_surface* surface) const;
    Point OriginOf(NativeWindow w) const;
    NativeWindow FocusOwner(NativeWindow w) const;
    // The latest press of a button (its serial), and on which surface.
    void OnPress(NativeWindow w, uint32_t serial);
    // The serial of the latest key press, which a popup opened from the keyboard grabs with.
    void NoteSerial(uint32_t serial) { press_serial_ = serial; }
    void OnKeyboardEnter(NativeWindow w);
    void OnKeyboardLeave(NativeWindow w);
    void OnPointerLeave(NativeWindow w);

private:
    enum class Role { Clock, Icon, Toplevel, Popup };
    struct Entry {
        Surfaces* owner = nullptr;
        NativeWindow id = 0;
        Role role = Role::Toplevel;
        SurfaceSpec wanted;
        bool shown = false;
        wl_surface* surface = nullptr;
        zwlr_layer_surface_v1* layer = nullptr;
        xdg_surface* xdg = nullptr;
        xdg_toplevel* toplevel = nullptr;
        xdg_popup* popup = nullptr;
        bool configured = false;
        uint32_t interactivity = ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE;
        Density density;
        std::optional<uint32_t> preferred;  // the compositor's preferred scale, once told
        std::unique_ptr<SurfaceScale> scale;
        Surface backing;  // buffer pixels
        Rect uncommitted;  // changed since the last commit, in buffer pixels
        bool frame_waiting = false;
        std::unique_ptr<ShmBuffers> buffers;
    };

    Entry* Find(NativeWindow w);
    const Entry* Find(NativeWindow w) const;
    bool Mapped(const Entry& e) const { return e.surface != nullptr; }
    void Map(Entry& e);
    void MapLayer(Entry& e);
    void MapToplevel(Entry& e);
    void MapPopup(Entry& e);
    void Unmap(Entry& e);
    void UnmapOwnedPopups(NativeWindow owner);
    void ApplyLayerPlace(Entry& e);
    void SetInteractivity(Entry& e, uint32_t mode);
    void Configured(Entry& e);
    void CommitFrame(Entry& e);
    void OnPreferredScale(Entry& e, uint32_t scale);

    static void OnLayerConfigure(void* data, zwlr_layer_surface_v1*, uint32_t serial, uint32_t width, uint32_t height);
    static void OnLayerClosed(void* data, zwlr_layer_surface_v1*);
    static void OnXdgConfigure(void* data, xdg_surface*, uint32_t serial);
    static void OnToplevelConfigure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
    static void OnToplevelClose(void* data, xdg_toplevel*);
    static void OnToplevelBounds(void*, xdg_toplevel*, int32_t, int32_t) {}
    static void OnToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}
    static void OnPopupConfigure(void*, xdg_popup*, int32_t, int32_t, int32_t, int32_t) {}
    static void OnPopupDone(void* data, xdg_popup*);
    static void OnPopupRepositioned(void*, xdg_popup*, uint32_t) {}

    Connection& c_;
    const ScreenMapping& mapping_;
    wl_output* output_;
    std::deque<Event>& events_;
    std::map<NativeWindow, std::unique_ptr<Entry>> entries_;
    NativeWindow next_id_ = 1;
    NativeWindow pressed_ = 0;     // the surface of the latest button press
    bool press_used_ = true;       // that press has let the clock take the keyboard already
    uint32_t press_serial_ = 0;
    bool clock_covered_ = false;
    std::string app_id_;
    std::optional<int> users_factor_;
};

}  // namespace platform::wayland
