// Wayland driver: the toplevel list's events.
#include "foreign_toplevels.h"

#include <cstring>

namespace platform::wayland {

// Without a manager no listener is added, so handles_ stays empty and the queries give 0 or
// nullopt. With one, `this` becomes the listener's data, which is why the object can't be copied
// and must outlive any dispatch of these events.
ForeignToplevels::ForeignToplevels(Connection& c,
                                   std::function<bool(const std::string&, const std::string&)> is_ours)
    : manager_(c.globals().toplevel_manager), is_ours_(std::move(is_ours)) {
    static const zwlr_foreign_toplevel_manager_v1_listener listener = {.toplevel = &ForeignToplevels::OnToplevel,
                                                                       .finished = &ForeignToplevels::OnFinished};
    if (manager_) zwlr_foreign_toplevel_manager_v1_add_listener(manager_, &listener, this);
}

// Only the handles are destroyed here, as the manager belongs to the Connection. That Connection
// must still exist at this point, since the proxies depend on its display.
ForeignToplevels::~ForeignToplevels() {
    for (auto& [name, h] : handles_) zwlr_foreign_toplevel_handle_v1_destroy(h->proxy);
}

NativeWindow ForeignToplevels::Activated() const { return activated_; }

// An unknown window and one whose app_id is still empty both give nullopt.
std::optional<std::string> ForeignToplevels::AppId(NativeWindow w) const {
    auto it = handles_.find(w);
    if (it == handles_.end() || it->second->app_id.empty()) return std::nullopt;
    return it->second->app_id;
}

NativeWindow ForeignToplevels::Parent(NativeWindow w) const {
    auto it = handles_.find(w);
    return it == handles_.end() ? 0 : it->second->parent;
}

// Gives the new toplevel a name from a counter that only goes up, so the name of a closed window
// is never passed on to a later one. Title, app_id and state arrive in later events and take
// effect at OnDone.
void ForeignToplevels::OnToplevel(void* data, zwlr_foreign_toplevel_manager_v1*,
                                  zwlr_foreign_toplevel_handle_v1* proxy) {
    auto* list = static_cast<ForeignToplevels*>(data);
    auto h = std::make_unique<Handle>();
    h->list = list;
    h->name = list->next_name_++;
    h->proxy = proxy;
    static const zwlr_foreign_toplevel_handle_v1_listener listener = {.title = &ForeignToplevels::OnTitle,
                                                                      .app_id = &ForeignToplevels::OnAppId,
                                                                      .output_enter = &ForeignToplevels::OnOutputEnter,
                                                                      .output_leave = &ForeignToplevels::OnOutputLeave,
                                                                      .state = &ForeignToplevels::OnState,
                                                                      .done = &ForeignToplevels::OnDone,
                                                                      .closed = &ForeignToplevels::OnClosed,
                                                                      .parent = &ForeignToplevels::OnParent};
    zwlr_foreign_toplevel_handle_v1_add_listener(proxy, &listener, h.get());
    // The move hands over the pointer while the Handle stays where it is on the heap, so the
    // listener's data pointer remains valid.
    list->handles_.emplace(h->name, std::move(h));
}

void ForeignToplevels::OnFinished(void* data, zwlr_foreign_toplevel_manager_v1*) {
    // The compositor stops listing: what is known stays, and nothing is activated any more.
    static_cast<ForeignToplevels*>(data)->activated_ = 0;
}

// Held back until OnDone, so that is_ours_ never judges a new title against an old app_id.
void ForeignToplevels::OnTitle(void* data, zwlr_foreign_toplevel_handle_v1*, const char* title) {
    static_cast<Handle*>(data)->pending_title = title ? title : "";
}

void ForeignToplevels::OnAppId(void* data, zwlr_foreign_toplevel_handle_v1*, const char* app_id) {
    static_cast<Handle*>(data)->pending_app_id = app_id ? app_id : "";
}

void ForeignToplevels::OnState(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states) {
    auto* h = static_cast<Handle*>(data);
    // Each event carries the full set of states, so an activated state missing from the array
    // means the window lost it.
    h->pending_activated = false;
    // An array of 32-bit values, read without assuming its alignment.
    const char* bytes = static_cast<const char*>(states->data);
    // An array of 8 bytes gives two states; leftover bytes too few for a whole value are not read.
    for (size_t at = 0; at + sizeof(uint32_t) <= states->size; at += sizeof(uint32_t)) {
        uint32_t state = 0;
        std::memcpy(&state, bytes + at, sizeof state);
        if (state == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED) h->pending_activated = true;
    }
}

// Applies the pending values together, title and app_id first because Ours reads them. Only a
// change of the activated state touches the list, so repeated done events for a window that stays
// active count nothing.
void ForeignToplevels::OnDone(void* data, zwlr_foreign_toplevel_handle_v1*) {
    auto* h = static_cast<Handle*>(data);
    ForeignToplevels* list = h->list;
    h->title = h->pending_title;
    h->app_id = h->pending_app_id;
    bool was = h->activated;
    h->activated = h->pending_activated;
    if (h->activated && !was) {
        // One of our own windows becoming active sets activated_ to 0. Going from another
        // program's window to ours and back therefore counts as a new activation.
        NativeWindow now = list->Ours(*h) ? 0 : h->name;
        if (now && now != list->activated_) ++list->activations_;
        // The check on the name makes the order of events harmless. When focus moves from A to B
        // and B's done comes first, activated_ is already B, and A's later done leaves it alone.
        list->activated_ = now;
    } else if (!h->activated && was && list->activated_ == h->name) {
        list->activated_ = 0;
    }
}

// Clears every reference to the name before the entry goes, so Activated and Parent don't return a
// closed window. The name is copied first because erase frees the Handle that `data` points to.
void ForeignToplevels::OnClosed(void* data, zwlr_foreign_toplevel_handle_v1* proxy) {
    auto* h = static_cast<Handle*>(data);
    ForeignToplevels* list = h->list;
    NativeWindow name = h->name;
    if (list->activated_ == name) list->activated_ = 0;
    for (auto& [other, x] : list->handles_)
        if (x->parent == name) x->parent = 0;
    zwlr_foreign_toplevel_handle_v1_destroy(proxy);
    list->handles_.erase(name);
}

// Takes effect at once, without waiting for OnDone. The parent arrives as a proxy and is looked up
// among the known handles to get its name; a null or unknown parent leaves 0.
void ForeignToplevels::OnParent(void* data, zwlr_foreign_toplevel_handle_v1*,
                                zwlr_foreign_toplevel_handle_v1* parent) {
    auto* h = static_cast<Handle*>(data);
    h->parent = 0;
    if (!parent) return;
    for (auto& [name, x] : h->list->handles_)
        if (x->proxy == parent) h->parent = name;
}

}  // namespace platform::wayland
