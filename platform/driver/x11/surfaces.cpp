// X11 driver: creating, placing, showing and painting the X windows of our surfaces.
// Top-level windows are managed but undecorated (the platform draws its own frames); popups are
// override-redirect. Pixels go to the server from the copy each surface keeps.
// A plain top-level window (no dialog) is taken out of the window manager's hands, made
// override-redirect and lifted by the server alone, where the manager does not leave it exactly
// where and as large as it asked, undecorated and on every workspace (looked at once it is
// mapped), or where no means of lifting it works. Override-redirect is the one request every
// manager leaves alone; the price is no task-bar entry, which a window of this platform without
// a caption does not miss. The focus never comes to it unasked: a manager that gives it anyway
// gets it handed straight back.
#include "surfaces.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "driver/common/changed_area.h"
#include "driver/common/utf8.h"
#include "event_loop.h"
#include "properties.h"
#include "window_tree.h"

namespace platform::x11 {

namespace {



// The Motif window-manager hint that asks for no decorations at all.
constexpr unsigned long kMotifHintsDecorations = 2;

// One colour channel of 0x00RRGGBB scaled into a visual's mask.
unsigned long Channel(uint32_t value8, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = std::countr_zero(mask);
    unsigned long max = mask >> shift;
    return ((value8 * max + 127) / 255) << shift;
}

Rect Clamp(const Rect& r, int width, int height) { return r.Intersect(Rect{0, 0, width, height}); }

constexpr int64_t kLiftLookMs = 300;  // a manager acts on a lift well within this
// and restacks a window that gave up the above state within this (awesome takes some hundreds of ms)
constexpr int64_t kLowerLookMs = 1500;
// A click that gave the window its focus reaches it within this, or the focus was not the user's.
constexpr int64_t kClickAfterFocusMs = 250;
// and every change of the focus within this after a click on the window is the click's
constexpr int64_t kFocusAfterClickMs = 1000;
// A manager busy elsewhere may hold a click back this long after it gave the focus for it.
constexpr int64_t kClickHeldBackMs = 5000;

int64_t Earliest(int64_t a, int64_t b) { return a < 0 ? b : (b < 0 ? a : std::min(a, b)); }

}  // namespace

Surfaces::Surfaces(Connection& c, const ScreenMapping& mapping, std::string& error)
    : c_(c), mapping_(mapping), lift_(c, LiftMeans::RaiseWindow) {
    Display* d = c.display();
    visual_ = DefaultVisual(d, c.screen());
    depth_ = DefaultDepth(d, c.screen());
    if (visual_->c_class != TrueColor || depth_ < 15) {
        error = "the X display does not show true colour (a depth of 15 bits or more is needed)";
        return;
    }
    red_mask_ = visual_->red_mask;
    green_mask_ = visual_->green_mask;
    blue_mask_ = visual_->blue_mask;
    int bits = 0;
    int count = 0;
    if (XPixmapFormatValues* formats = XListPixmapFormats(d, &count)) {
        for (int i = 0; i < count; ++i)
            if (formats[i].depth == depth_) bits = formats[i].bits_per_pixel;
        XFree(formats);
    }
    direct_ = bits == 32 && red_mask_ == 0xFF0000 && green_mask_ == 0xFF00 && blue_mask_ == 0xFF;
    // An area of pixels goes in requests of at most this size (the server's limit, in 4-byte units).
    if (direct_) max_request_bytes_ = size_t{xcb_get_maximum_request_length(c.xcb())} * 4;
    gc_ = DefaultGC(d, c.screen());  // the display's own, freed with it even when the server is gone
    gcontext_ = static_cast<xcb_gcontext_t>(XGContextFromGC(gc_));
}

Surfaces::~Surfaces() {
    if (c_.gone()) return;
    for (auto& [w, e] : windows_) {
        XDestroyWindow(c_.display(), w);
        FreeIconPixmaps(c_, e.icon);
    }
}

Surfaces::Entry* Surfaces::Find(Window w) {
    auto it = windows_.find(w);
    return it == windows_.end() ? nullptr : &it->second;
}

bool Surfaces::IsTopLevel(Window w) const {
    auto it = windows_.find(w);
    return it != windows_.end() && it->second.kind == SurfaceKind::TopLevel;
}

Window Surfaces::Create(const SurfaceSpec& wanted) {
    if (c_.gone()) return 0;
    Display* d = c_.display();
    XSetWindowAttributes a{};
    a.background_pixmap = kNone;  // nothing painted by the server: the surface's pixels come at once
    a.border_pixel = 0;
    a.bit_gravity = NorthWestGravity;
    a.event_mask = kEventMask;
    if (wanted.kind == SurfaceKind::TopLevel) LearnManager();
    const bool taken_over = wanted.kind == SurfaceKind::TopLevel && !wanted.dialog && lift_.TakingOver();
    a.override_redirect = wanted.kind == SurfaceKind::Popup || taken_over ? True : False;
    a.save_under = wanted.kind == SurfaceKind::Popup ? True : False;
    a.colormap = DefaultColormap(d, c_.screen());
    unsigned long mask = CWBackPixmap | CWBorderPixel | CWBitGravity | CWEventMask | CWOverrideRedirect |
                         CWSaveUnder | CWColormap;
    Rect rect = mapping_.ToDisplay(wanted.rect);
    Window w = XCreateWindow(d, c_.root(), rect.left, rect.top, XSize(rect.Width()), XSize(rect.Height()), 0, depth_,
                             InputOutput, visual_, mask, &a);
    if (!w) return 0;
    Entry e;
    e.kind = wanted.kind;
    e.dialog = wanted.dialog;
    e.parent = c_.root();
    e.taken_over = taken_over;
    e.rect = rect;
    e.backing = Surface(std::max(0, rect.Width()), std::max(0, rect.Height()));
    e.wanted = wanted;
    Identify(w, windows_.emplace(w, std::move(e)).first->second);
    return w;
}

void Surfaces::Identify(Window w, Entry& e) {
    SetIdentity(w, e.wanted);
    SetSizeHints(w, e.rect);
    SetTitle(w, e.wanted.title);
    if (e.wanted.owner) XSetTransientForHint(c_.display(), w, static_cast<Window>(e.wanted.owner));
}

void Surfaces::SetIdentity(Window w, const SurfaceSpec& wanted) {
    Display* d = c_.display();
    const Atoms& atoms = c_.atoms();
    // WM_CLASS: the program's file name, and the same with a capital as the class.
    std::string name = program_invocation_short_name ? program_invocation_short_name : "program";
    std::string klass = name;
    if (!klass.empty() && klass[0] >= 'a' && klass[0] <= 'z') klass[0] = static_cast<char>(klass[0] - 'a' + 'A');
    XClassHint class_hint{name.data(), klass.data()};
    XSetClassHint(d, w, &class_hint);
    WriteText(c_, w, XA_WM_CLIENT_MACHINE, XA_STRING, c_.host_name());
    WriteItems(c_, w, atoms.net_wm_pid, XA_CARDINAL, {static_cast<unsigned long>(getpid())});
    bool top = wanted.kind == SurfaceKind::TopLevel;
    // No WM_TAKE_FOCUS: offered the focus that way, awesome hands it over at map.
    Atom protocols[] = {atoms.wm_delete_window};
    XSetWMProtocols(d, w, protocols, 1);
    // No decorations: the platform draws the frame, the caption and the system-menu box itself.
    WriteItems(c_, w, atoms.motif_wm_hints, atoms.motif_wm_hints, {kMotifHintsDecorations, 0, 0, 0, 0});
    Atom type = !top                  ? atoms.net_wm_window_type_popup_menu
                : wanted.dialog       ? atoms.net_wm_window_type_dialog
                : profile_.utility_type ? atoms.net_wm_window_type_utility
                                      : atoms.net_wm_window_type_normal;
    WriteItems(c_, w, atoms.net_wm_window_type, XA_ATOM, {type});
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    // It can take the focus when clicked (the platform takes it itself on a click where the hint
    // is False); mapping alone never gives it (user time 0).
    hints.input = top && !profile_.input_hint ? False : True;
    hints.initial_state = NormalState;
    if (top) {
        // On every desktop, the way a window of this platform is on its one screen.
        WriteItems(c_, w, atoms.net_wm_desktop, XA_CARDINAL, {0xFFFFFFFFul});
        WriteItems(c_, w, atoms.net_wm_state, XA_ATOM, {atoms.net_wm_state_sticky});
        if (wanted.icon) {
            Entry& e = windows_.at(w);
            e.icon = SetWindowIcon(c_, w, *wanted.icon, visual_, depth_, [this](Pixel p) { return ServerPixel(p); });
            if (e.icon.picture) hints.flags |= IconPixmapHint, hints.icon_pixmap = e.icon.picture;
            if (e.icon.mask) hints.flags |= IconMaskHint, hints.icon_mask = e.icon.mask;
        }
    }
    XSetWMHints(d, w, &hints);
}

unsigned long Surfaces::ServerPixel(Pixel p) const {
    return Channel((p >> 16) & 0xFF, red_mask_) | Channel((p >> 8) & 0xFF, green_mask_) | Channel(p & 0xFF, blue_mask_);
}

void Surfaces::SetSizeHints(Window w, const Rect& rect) {
    // The platform places and sizes its windows itself; the window manager is asked to keep them.
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    hints->flags = USPosition | PPosition | USSize | PSize | PMinSize | PMaxSize | PWinGravity;
    hints->x = rect.left;
    hints->y = rect.top;
    hints->width = hints->min_width = hints->max_width = static_cast<int>(XSize(rect.Width()));
    hints->height = hints->min_height = hints->max_height = static_cast<int>(XSize(rect.Height()));
    hints->win_gravity = NorthWestGravity;
    XSetWMNormalHints(c_.display(), w, hints);
    XFree(hints);
}

void Surfaces::Destroy(Window w) {
    Entry* e = Find(w);
    if (!e) return;
    IconPixmaps icon = e->icon;
    lift_.Forget(w);
    if (c_.gone()) {
        windows_.erase(w);
        return;
    }
    if (e->shown) GiveFocusBack(w, *e);
    windows_.erase(w);
    XDestroyWindow(c_.display(), w);
    FreeIconPixmaps(c_, icon);
    c_.Flush();
}

void Surfaces::Move(Window w, const Rect& wanted) {
    Entry* e = Find(w);
    if (!e || c_.gone()) return;
    Rect rect = mapping_.ToDisplay(wanted);
    if (rect.Width() != e->rect.Width() || rect.Height() != e->rect.Height())
        e->backing.Resize(std::max(0, rect.Width()), std::max(0, rect.Height()));
    e->rect = rect;
    if (e->kind == SurfaceKind::TopLevel) SetSizeHints(w, rect);
    XMoveResizeWindow(c_.display(), w, rect.left, rect.top, XSize(rect.Width()), XSize(rect.Height()));
    c_.Flush();
}

void Surfaces::SetTitle(Window w, const std::string& title) {
    Entry* e = Find(w);
    if (!e || c_.gone()) return;
    e->wanted.title = title;
    WriteText(c_, w, XA_WM_NAME, XA_STRING, title);
    WriteText(c_, w, c_.atoms().net_wm_name, c_.atoms().utf8_string, Utf8FromLatin1(title));
}

void Surfaces::LearnManager() {
    ManagerFacts facts = ReadManagerFacts(c_);
    if (manager_known_ && facts.name == manager_.name && facts.runs == manager_.runs && facts.xwayland == manager_.xwayland)
        return;  // what was learnt of this manager's ways holds
    manager_ = facts;
    manager_known_ = true;
    profile_ = ProfileFor(facts);
    lift_.StartFrom(profile_.first_means);
}

void Surfaces::Show(Window w, bool activate, Time time) {
    Entry* e = Find(w);
    if (!e || c_.gone()) return;
    if (!e->shown) {
        e->shown = true;
        if (e->kind == SurfaceKind::TopLevel && !e->taken_over) {
            if (Keepable(*e) && !activate) {
                // Who has the focus now gets it back should a manager hand it to this window.
                ErrorTrap trap(c_);
                Window before = 0;
                int revert = 0;
                XGetInputFocus(c_.display(), &before, &revert);
                if (before != w && before != PointerRoot && before != c_.root()) e->focus_before = before;
            }
            // A user time of 0 asks the window manager not to focus the window when it maps it.
            unsigned long user_time = activate ? time : 0;
            if (!activate || time != 0)
                WriteItems(c_, w, c_.atoms().net_wm_user_time, XA_CARDINAL, {user_time});
            XMapWindow(c_.display(), w);
        } else {
            XMapRaised(c_.display(), w);
        }
    }
    if (activate) Focus(w, *e, time);
    c_.Flush();
}

void Surfaces::Hide(Window w) {
    Entry* e = Find(w);
    if (!e || c_.gone() || !e->shown) return;
    e->shown = false;
    e->focus_on_map = false;
    GiveFocusBack(w, *e);
    e->focus_wanted = false;
    lift_.Forget(w);
    if (e->kind == SurfaceKind::TopLevel && !e->taken_over)
        XWithdrawWindow(c_.display(), w, c_.screen());
    else
        XUnmapWindow(c_.display(), w);
    c_.Flush();
}

bool Surfaces::HoldsAbove(Window w) const { return lift_.Holds(w); }

bool Surfaces::KeepsRaised(Window w, int64_t now_ms) {
    Entry* e = Find(w);
    if (!e || c_.gone() || e->kind != SurfaceKind::TopLevel) return false;
    // Out of a manager's hands and already on top, it is held up all the same, so that it goes
    // under the active window once the program stops lifting it.
    if (e->taken_over && manager_.runs) {
        lift_.HoldUp(w, now_ms);
        return !on_top_ || on_top_(w);
    }
    if (!lift_.Renew(w, now_ms)) return false;
    // Under XWayland the stacking X shows leaves out the compositor's own windows: the held
    // state is all there is. Elsewhere a held window found covered is lifted anew, and judged.
    return profile_.xwayland || !on_top_ || on_top_(w);
}

void Surfaces::Raise(Window w, int64_t now_ms, uint64_t changes) {
    Entry* e = Find(w);
    if (!e || c_.gone()) return;
    if (e->kind == SurfaceKind::Popup) {
        XRaiseWindow(c_.display(), w);  // not managed: honoured at once
        c_.Flush();
        return;
    }
    if (e->withdrawing) return;  // on its way out of the manager's hands
    // Out of a manager's hands it is held up like the state, where a manager runs to cover it.
    const bool direct = e->taken_over && manager_.runs;
    if (lift_.Raise(w, direct, now_ms, locked_ && locked_()) && !direct && !profile_.xwayland &&
        manager_.runs && e->lift_check_due < 0) {
        e->lift_check_due = now_ms + kLiftLookMs;  // a look already due judges this lift too
        e->lift_changes = changes;
    }
}

void Surfaces::Activate(Window w, Time time) {
    Entry* e = Find(w);
    if (!e || c_.gone()) return;
    Focus(w, *e, time);
    c_.Flush();
}

void Surfaces::Focus(Window w, Entry& e, Time time) {
    e.focus_wanted = true;
    if (!e.mapped) {  // a window manager maps it later; focus it then
        e.focus_on_map = true;
        e.focus_time = time;
        return;
    }
    e.focus_on_map = false;
    ErrorTrap trap(c_);  // it may have been unmapped meanwhile: then there is nothing to focus
    // Remember who had the focus, to give it back when this window goes while it still has it.
    Window before = 0;
    int revert = 0;
    XGetInputFocus(c_.display(), &before, &revert);
    if (before != w && before != PointerRoot && before != c_.root()) e.focus_before = before;
    XSetInputFocus(c_.display(), w, RevertToParent, time ? time : CurrentTime);
}

void Surfaces::GiveFocusBack(Window w, Entry& e) {
    Window to = e.focus_before;
    e.focus_before = 0;
    if (!to || e.kind != SurfaceKind::TopLevel) return;
    ErrorTrap trap(c_);  // either window may be gone by now
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(c_.display(), &focus, &revert);
    if (focus != w) return;  // the program has given the focus elsewhere itself
    XWindowAttributes a{};
    if (!XGetWindowAttributes(c_.display(), to, &a) || a.map_state != IsViewable) return;
    XSetInputFocus(c_.display(), to, RevertToParent, CurrentTime);
}

bool Surfaces::HoldUnaskedFocus(Window w, int64_t now_ms) {
    Entry* e = Find(w);
    if (!e || !Keepable(*e) || e->focus_wanted || !manager_.runs || c_.gone()) return false;
    // A manager may move the focus more than once for one click (mutter): all of it is asked for.
    if (e->clicked_at_ms >= 0 && now_ms - e->clicked_at_ms < kFocusAfterClickMs) return false;
    // A manager that gives the focus on a click gives it before the click reaches us: the
    // click may still come.
    e->focus_unasked_until = now_ms + kClickAfterFocusMs;
    return true;
}

bool Surfaces::TakeHeldFocus(Window w) {
    Entry* e = Find(w);
    if (!e || e->focus_unasked_until < 0) return false;
    e->focus_unasked_until = -1;
    e->focus_wanted = true;
    return true;
}

void Surfaces::HandFocusBack(Window w, Entry& e) {
    e.focus_unasked_until = -1;
    if (c_.gone()) return;
    // Back to the window that had it, else to the other program's window the screen has active,
    // else to nobody's (the root).
    ErrorTrap trap(c_);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(c_.display(), &focus, &revert);
    if (focus != w) return;  // gone elsewhere meanwhile
    Window to = e.focus_before;
    XWindowAttributes a{};
    if (to && (!XGetWindowAttributes(c_.display(), to, &a) || a.map_state != IsViewable)) to = 0;
    if (!to && active_elsewhere_) to = active_elsewhere_();
    XSetInputFocus(c_.display(), to ? to : PointerRoot, RevertToPointerRoot, CurrentTime);
    e.focus_refused = true;
    e.handed_back_at_ms = MonotonicNowMs();
    c_.Flush();
}

bool Surfaces::SwallowFocusOut(Window w) {
    Entry* e = Find(w);
    if (!e) return false;
    if (e->focus_refused || e->focus_unasked_until >= 0) {
        e->focus_refused = false;
        e->focus_unasked_until = -1;
        return true;
    }
    if (Keepable(*e)) e->focus_wanted = false;  // the next focus must be asked for again
    return false;
}

void Surfaces::OnMapped(Window w, bool mapped) {
    Entry* e = Find(w);
    if (!e) return;
    e->mapped = mapped;
    if (!mapped) {
        if (e->withdrawing && e->parent == c_.root()) FinishTakeOver(w, *e);
        return;
    }
    if (e->kind == SurfaceKind::TopLevel && !e->taken_over && profile_.reassert_place && !c_.gone()) {
        // The window manager placed it by a rule of its own: ask again for the place, the size and no border.
        XWindowChanges to{};
        to.x = e->rect.left;
        to.y = e->rect.top;
        to.width = static_cast<int>(XSize(e->rect.Width()));
        to.height = static_cast<int>(XSize(e->rect.Height()));
        to.border_width = 0;
        XConfigureWindow(c_.display(), w, CWX | CWY | CWWidth | CWHeight | CWBorderWidth, &to);
        c_.Flush();
    }
    LookAtPlaceSoon(*e);
    if (e->focus_on_map) Focus(w, *e, e->focus_time);
}

int64_t Surfaces::NextDeadline() const {
    int64_t next = lift_.NextDeadline();
    for (const auto& [w, e] : windows_)
        next = Earliest(Earliest(Earliest(next, e.lift_check_due), Earliest(e.lower_check_due, e.focus_unasked_until)),
                        Earliest(e.place_check_due, e.takeover_due));
    return next;
}

void Surfaces::OnTime(int64_t now_ms) {
    lift_.DropDue(now_ms, [&](Window w) {
        if (Entry* e = Find(w); e && Keepable(*e) && !e->taken_over && manager_.runs && !profile_.xwayland)
            e->lower_check_due = now_ms + kLowerLookMs;
    });
    for (auto& [w, e] : windows_) {
        if (e.lower_check_due >= 0 && e.lower_check_due <= now_ms) {
            e.lower_check_due = -1;
            // A manager that keeps the window up once the program stopped lifting it (a screen
            // saver active) leaves nothing to cover it: it is taken over and put down by the server.
            if (on_top_ && active_elsewhere_ && active_elsewhere_() != 0 && on_top_(w)) TakeOver(w, e, now_ms, true);
        }
        if (e.lift_check_due >= 0 && e.lift_check_due <= now_ms) {
            e.lift_check_due = -1;
            // Raised by the manager since, even if another window came over it again meanwhile
            // (a program that raises itself twice a second), or on top now.
            if (on_top_) lift_.Judge((lifted_ && lifted_(w, e.lift_changes)) || on_top_(w));
            if (lift_.TakingOver() && Keepable(e) && manager_.runs) TakeOver(w, e, now_ms, false);
        }
        if (e.place_check_due >= 0 && e.place_check_due <= now_ms) CheckPlace(w, e, now_ms);
        if (e.focus_unasked_until >= 0 && e.focus_unasked_until <= now_ms) HandFocusBack(w, e);
        if (e.takeover_due >= 0 && e.takeover_due <= now_ms && e.withdrawing) FinishTakeOver(w, e);
    }
}

void Surfaces::OnUserInput(Window w, Time time) {
    Entry* e = Find(w);
    if (!e || e->kind != SurfaceKind::TopLevel || c_.gone()) return;
    e->clicked_at_ms = MonotonicNowMs();
    if (!e->taken_over) WriteItems(c_, w, c_.atoms().net_wm_user_time, XA_CARDINAL, {time});
    // With the input hint False the window manager leaves the focus alone, and no manager
    // focuses a window out of its hands: a click takes it here. A manager that gives it on a
    // click may have done so already, or so long before the click arrived that the focus was
    // taken for an unasked one and handed back. That hand-back came after the click in the
    // server's time, which would refuse a focus as of the click: it is taken as of now.
    // Without a manager the program activates what it wants itself.
    const bool handed_back = e->handed_back_at_ms >= 0 && e->clicked_at_ms - e->handed_back_at_ms < kClickHeldBackMs;
    e->handed_back_at_ms = -1;
    if (manager_.runs)
        Focus(w, *e, handed_back ? CurrentTime : time);
    else
        e->focus_wanted = true;
}

void Surfaces::OnExpose(Window w, const Rect& area) {
    if (Entry* e = Find(w)) PutArea(w, *e, area);
}

void Surfaces::Present(Window w, const Surface& pixels, const Rect& dirty) {
    Entry* e = Find(w);
    if (!e || c_.gone()) return;
    // Only what differs from the copy goes to the server; nothing when nothing changed.
    Rect changed = ChangedArea(pixels, dirty, e->backing, mapping_.factor());
    if (changed.Empty()) return;
    mapping_.ScalePixels(pixels, changed, e->backing);
    PutArea(w, *e, mapping_.ToDisplayArea(changed));
    c_.Flush();
}

void Surfaces::PutArea(Window w, const Entry& e, const Rect& wanted) {
    Rect area = Clamp(wanted, e.backing.Width(), e.backing.Height());
    if (area.Empty() || c_.gone()) return;
    Display* d = c_.display();
    if (direct_) {
        PutDirect(w, e.backing, area);
        return;
    }
    // Another pixel layout: convert the area.
    XImage* image = XCreateImage(d, visual_, depth_, ZPixmap, 0, nullptr, area.Width(), area.Height(), 32, 0);
    if (!image) return;
    image->data = static_cast<char*>(std::malloc(static_cast<size_t>(image->bytes_per_line) * area.Height()));
    if (!image->data) {
        XDestroyImage(image);
        return;
    }
    for (int y = 0; y < area.Height(); ++y) {
        for (int x = 0; x < area.Width(); ++x) {
            Pixel p = e.backing.At(area.left + x, area.top + y);
            XPutPixel(image, x, y, ServerPixel(p));
        }
    }
    XPutImage(d, w, gc_, image, 0, 0, area.left, area.top, area.Width(), area.Height());
    XDestroyImage(image);
}

// The server takes our pixels as they are. They go through xcb, which Xlib itself sends through:
// Xlib's own put would copy them once more and run its code and buffer every tick. Xlib hands its
// queued requests over first, so the order stays. Whole rows go from the copy as they lie; a part
// of each row is gathered first.
void Surfaces::PutDirect(Window w, const Surface& copy, const Rect& area) {
    constexpr size_t kHeaderBytes = 24;
    constexpr size_t kKeptBytes = 64 * 1024;  // what the gathering keeps between sends, at most
    const size_t row_bytes = static_cast<size_t>(area.Width()) * sizeof(Pixel);
    if (max_request_bytes_ < kHeaderBytes + row_bytes) return;
    const int rows_per_request = static_cast<int>((max_request_bytes_ - kHeaderBytes) / row_bytes);
    const bool whole_rows = area.Width() == copy.Width();
    for (int top = area.top; top < area.bottom; top += rows_per_request) {
        const int rows = std::min(rows_per_request, area.bottom - top);
        const size_t bytes = row_bytes * static_cast<size_t>(rows);
        const auto* data = reinterpret_cast<const uint8_t*>(copy.Row(top));
        if (!whole_rows) {
            rows_.resize(bytes);  // its capacity stays: no allocation in a steady tick
            for (int y = 0; y < rows; ++y)
                std::memcpy(rows_.data() + row_bytes * static_cast<size_t>(y), copy.Row(top + y) + area.left, row_bytes);
            data = rows_.data();
        }
        xcb_void_cookie_t sent = xcb_put_image(c_.xcb(), XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_drawable_t>(w),
                                               gcontext_, static_cast<uint16_t>(area.Width()),
                                               static_cast<uint16_t>(rows), static_cast<int16_t>(area.left),
                                               static_cast<int16_t>(top), 0, static_cast<uint8_t>(depth_),
                                               static_cast<uint32_t>(bytes), data);
        c_.NoteSentThroughXcb(sent.sequence);
    }
    if (rows_.capacity() > kKeptBytes) std::vector<uint8_t>().swap(rows_);
}

}  // namespace platform::x11
