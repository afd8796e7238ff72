// Wayland driver: making, placing, showing and presenting our surfaces.
#include "surfaces.h"

#include <errno.h>

#include <algorithm>

#include "driver/common/clocks.h"
#include "driver/common/utf8.h"
#include "margins.h"

namespace platform::wayland {

namespace {

// Turns the program's windows into Wayland surfaces and keeps a copy of each one's picture ready
// to send. Create only makes an Entry; Map gives it a wl_surface and a role and commits it without
// a buffer, and pixels are attached once the compositor has answered with a configure. Present
// updates the copy whether or not the surface is mapped, so one shown later has its picture. An
// entry counts as mapped while its surface pointer is set. Listeners receive the Entry itself as
// data, so entries live behind unique_ptr and keep their address.
uint32_t Unsigned(int v) { return v < 0 ? 0u : static_cast<uint32_t>(v); }
// A negative width or height counts as zero.
Size SizeOf(const Rect& r) { return {std::max(0, r.Width()), std::max(0, r.Height())}; }

}  // namespace

Surfaces::Surfaces(Connection& c, const ScreenMapping& mapping, wl_output* output, std::deque<Event>& events)
    : c_(c), mapping_(mapping), output_(output), events_(events) {
    // glibc sets this to the executable's name without its directory. It becomes the toplevels'
    // app id and the layer surfaces' namespace.
    app_id_ = program_invocation_short_name ? program_invocation_short_name : "program";
}

Surfaces::~Surfaces() {
    // Popups before what they belong to.
    for (auto& [id, e] : entries_)
        if (e->role == Role::Popup) Unmap(*e);
    for (auto& [id, e] : entries_) Unmap(*e);
}

Surfaces::Entry* Surfaces::Find(NativeWindow w) {
    auto it = entries_.find(w);
    return it == entries_.end() ? nullptr : it->second.get();
}

const Surfaces::Entry* Surfaces::Find(NativeWindow w) const {
    auto it = entries_.find(w);
    return it == entries_.end() ? nullptr : it->second.get();
}

// Makes the entry, its role and its backing copy, but no Wayland surface: that waits for Show. It
// returns 0 when the connection is gone, which no window can have as its id because next_id_
// starts at 1.
NativeWindow Surfaces::Create(const SurfaceSpec& wanted) {
    if (c_.gone()) return 0;
    auto e = std::make_unique<Entry>();
    e->owner = this;
    e->id = next_id_++;
    e->wanted = wanted;
    e->wanted.icon.reset();  // nothing on Wayland shows a window's own icon
    // A popup whose owner is zero or unknown becomes an icon. A plain window becomes the clock
    // when no entry holds that role, so after the clock is destroyed the next plain window created
    // takes it. The role is fixed from here on.
    if (wanted.kind == SurfaceKind::Popup)
        e->role = wanted.owner && Owns(wanted.owner) ? Role::Popup : Role::Icon;
    else
        e->role = !wanted.dialog && std::none_of(entries_.begin(), entries_.end(),
                                                 [](const auto& x) { return x.second->role == Role::Clock; })
                      ? Role::Clock
                      : Role::Toplevel;
    // The compositor has told no preferred scale yet, hence nullopt; OnPreferredScale draws the
    // backing again if the density turns out different.
    e->density = SurfaceDensity(users_factor_, std::nullopt, false, mapping_.factor());
    Size size = e->density.BufferSize(SizeOf(wanted.rect));
    e->backing = Surface(size.width, size.height);
    Entry* raw = e.get();
    // Runs when the compositor gives a buffer back. The raw pointer stays good because the entry
    // owns the buffers that hold this callback. A surface that is unmapped or not yet configured
    // must not get a buffer; Configured sends it the whole picture later.
    e->buffers = std::make_unique<ShmBuffers>(c_.globals().shm, [this, raw] {
        if (raw->frame_waiting && Mapped(*raw) && raw->configured) CommitFrame(*raw);
    });
    NativeWindow id = e->id;
    entries_.emplace(id, std::move(e));
    return id;
}

void Surfaces::Destroy(NativeWindow w) {
    Entry* e = Find(w);
    if (!e) return;
    // The popups look up their owner by id, so they are taken down while the entry still exists.
    UnmapOwnedPopups(w);
    Unmap(*e);
    if (pressed_ == w) pressed_ = 0;
    entries_.erase(w);
    // What is left with this owner loses it. A popup orphaned this way keeps its role, and
    // MapPopup will not map it again, since no entry has the id 0.
    for (auto& [id, other] : entries_)
        if (other->wanted.owner == w) other->wanted.owner = 0;
}

NativeWindow Surfaces::OwnerOf(NativeWindow w) const {
    const Entry* e = Find(w);
    return e ? e->wanted.owner : 0;
}

// Goes by what the program asked for, not by what is mapped: a shown clock is returned even while
// it is covered.
NativeWindow Surfaces::Clock() const {
    for (const auto& [id, e] : entries_)
        if (e->role == Role::Clock && e->shown) return id;
    return 0;
}

// Our titles are kept in Latin-1 and `title` is UTF-8, so each is converted before it is compared.
bool Surfaces::HasToplevelTitled(const std::string& title) const {
    for (const auto& [id, e] : entries_)
        if (e->role == Role::Toplevel && Mapped(*e) && Utf8FromLatin1(e->wanted.title) == title) return true;
    return false;
}

// Leaves `shown` alone, so that uncovering knows to map the clock again; Show and Remap test
// clock_covered_ to keep it off the screen until then. Its popups go with it and are not brought
// back here.
void Surfaces::SetClockCovered(bool covered) {
    if (covered == clock_covered_) return;
    clock_covered_ = covered;
    for (auto& [id, e] : entries_) {
        if (e->role != Role::Clock || !e->shown) continue;
        if (covered) {
            UnmapOwnedPopups(id);
            Unmap(*e);
        } else {
            Map(*e);
        }
    }
}

void Surfaces::Move(NativeWindow w, const Rect& rect) {
    Entry* e = Find(w);
    if (!e || c_.gone()) return;
    // Must be worked out before wanted.rect is overwritten. A move alone keeps the pixels; a new
    // size resizes the backing and marks all of it changed, even when the surface is not mapped.
    bool sized = rect.Width() != e->wanted.rect.Width() || rect.Height() != e->wanted.rect.Height();
    e->wanted.rect = rect;
    if (sized) {
        Size area = e->density.BufferSize(SizeOf(rect));
        e->backing.Resize(area.width, area.height);
        e->uncommitted = e->backing.Bounds();
        e->buffers->NoteChange(e->backing.Bounds());
    }
    if (!Mapped(*e)) return;
    switch (e->role) {
        case Role::Clock:
        case Role::Icon:
            ApplyLayerPlace(*e);
            // Size, anchor and margins are pending state that takes effect with a commit; this one
            // needs no new buffer.
            wl_surface_commit(e->surface);
            break;
        case Role::Toplevel:
            // Where a toplevel lies is the compositor's; its size is ours.
            if (sized) {
                xdg_toplevel_set_min_size(e->toplevel, rect.Width(), rect.Height());
                xdg_toplevel_set_max_size(e->toplevel, rect.Width(), rect.Height());
                CommitFrame(*e);
            }
            break;
        case Role::Popup:
            // The place was given by the positioner the popup was made with, so a new place is had
            // by making the popup again. Popups hanging on it go first and are not mapped again
            // here.
            UnmapOwnedPopups(w);
            Unmap(*e);
            Map(*e);
            break;
    }
}

void Surfaces::SetTitle(NativeWindow w, const std::string& title) {
    Entry* e = Find(w);
    if (!e) return;
    e->wanted.title = title;
    if (e->toplevel && !c_.gone()) xdg_toplevel_set_title(e->toplevel, Utf8FromLatin1(title).c_str());
}

void Surfaces::Show(NativeWindow w) {
    Entry* e = Find(w);
    if (!e || e->shown || c_.gone()) return;
    // Set even when mapping has to wait: SetClockCovered maps a covered clock later, and Remap can
    // map a popup whose owner was not mapped yet.
    e->shown = true;
    if (e->role == Role::Clock && clock_covered_) return;
    Map(*e);
}

void Surfaces::Hide(NativeWindow w) {
    Entry* e = Find(w);
    if (!e || !e->shown) return;
    e->shown = false;
    UnmapOwnedPopups(w);
    Unmap(*e);
}

void Surfaces::Map(Entry& e) {
    if (Mapped(e) || c_.gone()) return;
    e.surface = wl_compositor_create_surface(c_.globals().compositor);
    Entry* raw = &e;
    e.scale = std::make_unique<SurfaceScale>(c_, e.surface,
                                             [this, raw](uint32_t scale) { OnPreferredScale(*raw, scale); });
    e.configured = false;
    e.frame_waiting = false;
    switch (e.role) {
        case Role::Clock:
        case Role::Icon: MapLayer(e); break;
        case Role::Toplevel: MapToplevel(e); break;
        case Role::Popup: MapPopup(e); break;
    }
    // MapPopup leaves the surface null when it finds no mapped owner, and then there is nothing to
    // commit.
    if (e.surface) wl_surface_commit(e.surface);  // with no buffer: the compositor answers with a configure
}

void Surfaces::MapLayer(Entry& e) {
    e.layer = zwlr_layer_shell_v1_get_layer_surface(c_.globals().layer_shell, e.surface, output_,
                                                    ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, app_id_.c_str());
    static const zwlr_layer_surface_v1_listener listener = {.configure = &Surfaces::OnLayerConfigure,
                                                            .closed = &Surfaces::OnLayerClosed};
    zwlr_layer_surface_v1_add_listener(e.layer, &listener, &e);
    // Zero reserves no space for this surface and has it kept clear of the space others reserve,
    // such as panels.
    zwlr_layer_surface_v1_set_exclusive_zone(e.layer, 0);
    // Mapped without the keyboard: a click on it lets it have it (Activate).
    e.interactivity = ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE;
    zwlr_layer_surface_v1_set_keyboard_interactivity(e.layer, e.interactivity);
    ApplyLayerPlace(e);
}

// Layer surfaces have no absolute position, so the program's rectangle becomes margins from a
// corner: top right for the clock, bottom left for icons. The caller commits, Map for a new
// surface and Move for a mapped one.
void Surfaces::ApplyLayerPlace(Entry& e) {
    Size screen = mapping_.ProgramScreen();
    const Rect& r = e.wanted.rect;
    zwlr_layer_surface_v1_set_size(e.layer, Unsigned(r.Width()), Unsigned(r.Height()));
    if (e.role == Role::Clock) {
        Margins m = TopRightMargins(r, screen);
        zwlr_layer_surface_v1_set_anchor(e.layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
        zwlr_layer_surface_v1_set_margin(e.layer, m.top, m.right, m.bottom, m.left);
    } else {
        Margins m = BottomLeftMargins(r, screen);
        zwlr_layer_surface_v1_set_anchor(e.layer,
                                         ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
        zwlr_layer_surface_v1_set_margin(e.layer, m.top, m.right, m.bottom, m.left);
    }
}

void Surfaces::MapToplevel(Entry& e) {
    e.xdg = xdg_wm_base_get_xdg_surface(c_.globals().wm_base, e.surface);
    static const xdg_surface_listener surface_listener = {.configure = &Surfaces::OnXdgConfigure};
    xdg_surface_add_listener(e.xdg, &surface_listener, &e);
    e.toplevel = xdg_surface_get_toplevel(e.xdg);
    static const xdg_toplevel_listener listener = {.configure = &Surfaces::OnToplevelConfigure,
                                                   .close = &Surfaces::OnToplevelClose,
                                                   .configure_bounds = &Surfaces::OnToplevelBounds,
                                                   .wm_capabilities = &Surfaces::OnToplevelCapabilities};
    xdg_toplevel_add_listener(e.toplevel, &listener, &e);
    xdg_toplevel_set_title(e.toplevel, Utf8FromLatin1(e.wanted.title).c_str());
    xdg_toplevel_set_app_id(e.toplevel, app_id_.c_str());
    // Only a mapped toplevel can be the parent. A dialog owned by the clock gets none, as the
    // clock has a layer object and no toplevel.
    if (Entry* parent = Find(e.wanted.owner); parent && parent->toplevel) xdg_toplevel_set_parent(e.toplevel, parent->toplevel);
    // A fixed size, which also tells tiling compositors to float it; the compositor places it.
    xdg_toplevel_set_min_size(e.toplevel, e.wanted.rect.Width(), e.wanted.rect.Height());
    xdg_toplevel_set_max_size(e.toplevel, e.wanted.rect.Width(), e.wanted.rect.Height());
}

void Surfaces::MapPopup(Entry& e) {
    Entry* parent = Find(e.wanted.owner);
    if (!parent || !Mapped(*parent) || !(parent->xdg || parent->layer)) {
        // Nothing to hang it on (its owner is hidden): it waits unshown.
        wl_surface_destroy(e.surface);
        e.surface = nullptr;
        return;
    }
    // Sizes are raised to at least 1 below because xdg-shell treats a zero or negative positioner
    // size as a protocol error.
    xdg_positioner* p = xdg_wm_base_create_positioner(c_.globals().wm_base);
    const Rect& r = e.wanted.rect;
    const Rect& pr = parent->wanted.rect;
    // The owner's top-left corner, moved by the popup's place relative to it; slid back onto the
    // output where it would not fit.
    xdg_positioner_set_size(p, std::max(1, r.Width()), std::max(1, r.Height()));
    xdg_positioner_set_anchor_rect(p, 0, 0, std::max(1, pr.Width()), std::max(1, pr.Height()));
    xdg_positioner_set_anchor(p, XDG_POSITIONER_ANCHOR_TOP_LEFT);
    xdg_positioner_set_gravity(p, XDG_POSITIONER_GRAVITY_BOTTOM_RIGHT);
    // Both rectangles are in the program's screen coordinates, so the difference is the place
    // within the owner: a popup at left 120 with an owner at left 100 gets an x offset of 20.
    xdg_positioner_set_offset(p, r.left - pr.left, r.top - pr.top);
    xdg_positioner_set_constraint_adjustment(p, XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_X |
                                                    XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_Y);
    e.xdg = xdg_wm_base_get_xdg_surface(c_.globals().wm_base, e.surface);
    static const xdg_surface_listener surface_listener = {.configure = &Surfaces::OnXdgConfigure};
    xdg_surface_add_listener(e.xdg, &surface_listener, &e);
    // A popup on a layer surface is created without an xdg parent and then handed to the layer
    // surface. That has to happen before the popup's first commit, which Map makes after this
    // returns.
    e.popup = xdg_surface_get_popup(e.xdg, parent->layer ? nullptr : parent->xdg, p);
    if (parent->layer) zwlr_layer_surface_v1_get_popup(parent->layer, e.popup);
    xdg_positioner_destroy(p);
    static const xdg_popup_listener listener = {.configure = &Surfaces::OnPopupConfigure,
                                                .popup_done = &Surfaces::OnPopupDone,
                                                .repositioned = &Surfaces::OnPopupRepositioned};
    xdg_popup_add_listener(e.popup, &listener, &e);
    // Opened by a click or a key: it takes the input until the user clicks elsewhere.
    if (press_serial_ != 0 && c_.globals().seat) xdg_popup_grab(e.popup, c_.globals().seat, press_serial_);
}

// Goes depth first, so that a submenu is gone before the menu it hangs on: xdg-shell wants nested
// popups destroyed from the topmost down. `shown` stays set in each, as only the Wayland side is
// taken down.
void Surfaces::UnmapOwnedPopups(NativeWindow owner) {
    for (auto& [id, e] : entries_)
        if (e->role == Role::Popup && e->wanted.owner == owner && Mapped(*e)) {
            UnmapOwnedPopups(id);
            Unmap(*e);
        }
}

// The popup or toplevel goes before its xdg_surface, and that before the wl_surface, as xdg-shell
// demands. With the connection gone no requests are made and the pointers are only cleared. The
// entry keeps its backing and buffers, so a later Map can show the same picture.
void Surfaces::Unmap(Entry& e) {
    if (!Mapped(e)) return;
    if (!c_.gone()) {
        if (e.popup) xdg_popup_destroy(e.popup);
        if (e.toplevel) xdg_toplevel_destroy(e.toplevel);
        if (e.xdg) xdg_surface_destroy(e.xdg);
        if (e.layer) zwlr_layer_surface_v1_destroy(e.layer);
        wl_surface_destroy(e.surface);
    }
    e.scale.reset();
    e.popup = nullptr;
    e.toplevel = nullptr;
    e.xdg = nullptr;
    e.layer = nullptr;
    e.surface = nullptr;
    e.configured = false;
    e.frame_waiting = false;
}

void Surfaces::Present(NativeWindow w, const Surface& pixels, const Rect& dirty) {
    Entry* e = Find(w);
    if (!e || c_.gone()) return;
    // Only what differs from the copy goes to the compositor; nothing at all when nothing changed.
    Rect changed = e->density.Changed(pixels, dirty, e->backing);
    if (changed.Empty()) return;
    e->density.Draw(pixels, changed, e->backing);
    // From here on the area is in buffer pixels, no longer the program's. Clipping keeps the
    // damage and the copied rows inside the backing.
    Rect area = e->density.BufferArea(changed).Intersect(e->backing.Bounds());
    // Areas add up over presents that could not be committed yet, so the next commit reports them
    // all.
    e->uncommitted = e->uncommitted.Empty() ? area : e->uncommitted.Union(area);
    e->buffers->NoteChange(area);
    // Before the first configure a buffer may not be attached; the picture waits in the backing
    // and Configured sends it.
    if (Mapped(*e) && e->configured) CommitFrame(*e);
}

// Needs a mapped, configured entry. When no buffer can be had, `uncommitted` is kept, so the
// commit made on a later release sends the newest backing with the damage of every present in
// between.
void Surfaces::CommitFrame(Entry& e) {
    wl_buffer* buffer = e.buffers->Frame(e.backing);
    if (!buffer) {
        e.frame_waiting = true;  // both buffers are the compositor's: the next release sends it
        return;
    }
    e.frame_waiting = false;
    e.scale->Apply(e.density, SizeOf(e.wanted.rect));  // with the buffer it describes
    wl_surface_attach(e.surface, buffer, 0, 0);
    // What changed since the last commit, for the compositor. Which pixels this particular buffer
    // still lacks is worked out apart, by ShmBuffers from NoteChange.
    const Rect& d = e.uncommitted;
    if (!d.Empty()) wl_surface_damage_buffer(e.surface, d.left, d.top, d.Width(), d.Height());
    wl_surface_commit(e.surface);
    e.uncommitted = {};
}

// Callers acknowledge the serial first, because the acknowledgement must precede the commit that
// answers it.
void Surfaces::Configured(Entry& e) {
    // The first configure, or a new one: the whole picture goes in the commit that answers it.
    e.configured = true;
    e.uncommitted = e.backing.Bounds();
    e.buffers->NoteChange(e.backing.Bounds());
    CommitFrame(e);
}

// `scale` counts in 120ths, so 180 asks for 1.5. It may come before the first configure; the
// backing is then redrawn at once and sent by Configured.
void Surfaces::OnPreferredScale(Entry& e, uint32_t scale) {
    e.preferred = scale;
    Density now = SurfaceDensity(users_factor_, e.preferred, c_.globals().viewporter != nullptr, mapping_.factor());
    if (now == e.density) return;
    // The old density redraws the old backing for the new one, so e.density may change only after
    // this.
    e.backing = e.density.Redraw(e.backing, SizeOf(e.wanted.rect), now);
    e.density = now;
    e.uncommitted = e.backing.Bounds();
    e.buffers->NoteChange(e.backing.Bounds());
    if (Mapped(e) && e.configured) CommitFrame(e);
}

// Remembers the mode last sent, so that asking for the same one again costs no request or commit.
// The commit carries no buffer and leaves the picture as it is.
void Surfaces::SetInteractivity(Entry& e, uint32_t mode) {
    if (!e.layer || e.interactivity == mode || c_.gone()) return;
    e.interactivity = mode;
    zwlr_layer_surface_v1_set_keyboard_interactivity(e.layer, mode);
    wl_surface_commit(e.surface);
}

void Surfaces::Activate(NativeWindow w) {
    // Only a click on it lets it have the keyboard: never a start, a restore or the program alone.
    if (pressed_ == w && !press_used_) TakeKeyboard(w);
}

// The clock's keyboard mode goes from none to exclusive here, to on-demand in OnKeyboardEnter
// where layer shell 4 is there, and back to none in OnKeyboardLeave. With version 3 it stays
// exclusive until the keyboard or the pointer leaves.
bool Surfaces::TakeKeyboard(NativeWindow w) {
    Entry* e = Find(w);
    if (!e || e->role != Role::Clock || !e->layer || c_.gone()) return false;
    // Set before the test below, so the press is spent even when the clock has already asked for
    // the keyboard, and a later Activate from the same click does nothing.
    press_used_ = true;
    if (e->interactivity != ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE) return false;
    // Exclusive, which the compositor honours at once; the keyboard's arrival makes it on-demand
    // where the compositor knows that (layer shell 4), so that a click elsewhere takes it back.
    SetInteractivity(*e, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
    return true;
}

// Each press may give the clock the keyboard once. The serial is kept for the grab of a popup that
// this press opens.
void Surfaces::OnPress(NativeWindow w, uint32_t serial) {
    pressed_ = w;
    press_used_ = false;
    press_serial_ = serial;
}

void Surfaces::OnKeyboardEnter(NativeWindow w) {
    Entry* e = Find(w);
    if (e && e->role == Role::Clock && e->interactivity == ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE &&
        c_.globals().layer_shell_version >= 4)
        SetInteractivity(*e, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_ON_DEMAND);
}

// Back to none, so the clock needs another click before it asks for the keyboard again.
void Surfaces::OnKeyboardLeave(NativeWindow w) {
    Entry* e = Find(w);
    if (e && e->role == Role::Clock) SetInteractivity(*e, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
}

void Surfaces::OnPointerLeave(NativeWindow w) {
    // Without on-demand (layer shell 3) the clock asks for the keyboard only while the pointer is on
    // it, so that the window clicked next can have it (KWin hands it over at that click either way).
    Entry* e = Find(w);
    if (e && e->role == Role::Clock && c_.globals().layer_shell_version < 4)
        SetInteractivity(*e, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
}

NativeWindow Surfaces::WindowOf(wl_surface* surface) const {
    // Unmapped entries have a null surface too, so without this test a null argument would match
    // the first of them.
    if (!surface) return 0;
    for (const auto& [id, e] : entries_)
        if (e->surface == surface) return id;
    return 0;
}

Point Surfaces::OriginOf(NativeWindow w) const {
    const Entry* e = Find(w);
    return e ? Point{e->wanted.rect.left, e->wanted.rect.top} : Point{};
}

// Climbs from a popup to the first owner that is not one. For a submenu of a menu of the clock,
// the first two rounds step up and the third returns the clock. A missing owner, or 16 popups in a
// row, gives 0.
NativeWindow Surfaces::FocusOwner(NativeWindow w) const {
    for (int depth = 0; depth < 16; ++depth) {
        const Entry* e = Find(w);
        if (!e) return 0;
        if (e->role != Role::Popup) return w;
        w = e->wanted.owner;
    }
    return 0;
}

// The size the compositor suggests is left unnamed and unused: the surface keeps the one the
// program asked for.
void Surfaces::OnLayerConfigure(void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t, uint32_t) {
    auto* e = static_cast<Entry*>(data);
    zwlr_layer_surface_v1_ack_configure(layer, serial);
    e->owner->Configured(*e);
}

void Surfaces::OnLayerClosed(void* data, zwlr_layer_surface_v1*) {
    // The compositor will not show this one again (its output went): a new one is made when the
    // program next lifts it (Remap).
    auto* e = static_cast<Entry*>(data);
    // `shown` stays set, and a shown entry without a surface is what Remap looks for.
    e->owner->UnmapOwnedPopups(e->id);
    e->owner->Unmap(*e);
}

void Surfaces::Remap(NativeWindow w) {
    Entry* e = Find(w);
    if (e && e->shown && !Mapped(*e) && !(e->role == Role::Clock && clock_covered_)) Map(*e);
}

void Surfaces::OnXdgConfigure(void* data, xdg_surface* xdg, uint32_t serial) {
    auto* e = static_cast<Entry*>(data);
    xdg_surface_ack_configure(xdg, serial);
    e->owner->Configured(*e);
}

// Only passes the wish on. The window stays mapped until the program hides or destroys it.
void Surfaces::OnToplevelClose(void* data, xdg_toplevel*) {
    auto* e = static_cast<Entry*>(data);
    Event out;
    out.type = Event::Type::CloseRequest;
    out.window = e->id;
    out.time_ms = MonotonicNowMs();
    e->owner->events_.push_back(out);
}

void Surfaces::OnPopupDone(void* data, xdg_popup*) {
    // The compositor ended the popup's grab (a click elsewhere): for the platform, a click outside
    // every surface of ours, which ends a menu or a drop-down list.
    auto* e = static_cast<Entry*>(data);
    Surfaces* s = e->owner;
    // Submenus first, then the popup itself. `shown` stays set, so the program still has to hide
    // the popup before Show can map it again.
    s->UnmapOwnedPopups(e->id);
    s->Unmap(*e);
    Event out;
    out.window = 0;
    // Window 0 and a point far up and to the left stand for a place outside our surfaces. Both
    // down and up are queued, so the program sees a whole click and no button left held.
    out.screen = {-0x4000, -0x4000};
    out.time_ms = MonotonicNowMs();
    out.type = Event::Type::ButtonDown;
    s->events_.push_back(out);
    out.type = Event::Type::ButtonUp;
    s->events_.push_back(out);
}

}  // namespace platform::wayland
