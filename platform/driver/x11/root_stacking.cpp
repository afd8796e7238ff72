// X11 driver: keeping the root's children in order from structure events.
#include "root_stacking.h"

#include <utility>

namespace platform::x11 {

void RootStacking::Reset(std::vector<RootChild> bottom_first) {
    children_ = std::move(bottom_first);
    children_.reserve(children_.size() + 64);  // room for new windows without reallocating each time
    lost_ = false;
}

size_t RootStacking::IndexOf(Window w) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].id == w) return i;
    return children_.size();
}

RootChild* RootStacking::Find(Window w) {
    size_t i = IndexOf(w);
    return i < children_.size() ? &children_[i] : nullptr;
}

RootChild RootStacking::Take(Window w) {
    size_t i = IndexOf(w);
    if (i == children_.size()) {
        lost_ = true;
        RootChild fresh;
        fresh.id = w;
        return fresh;
    }
    RootChild out = children_[i];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
    return out;
}

void RootStacking::Created(Window w, bool override_redirect, const Rect& outer) {
    // A reading made after the window came may already hold it; events still to come place it.
    if (Find(w)) return;
    RootChild child;
    child.id = w;
    child.override_redirect = override_redirect;
    child.outer = outer;
    child.outer_known = !outer.Empty();
    children_.push_back(child);
}

void RootStacking::Removed(Window w) {
    size_t i = IndexOf(w);
    if (i < children_.size()) children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
}

void RootStacking::Mapped(Window w, bool mapped) {
    RootChild* child = Find(w);
    if (!child) {
        lost_ = true;
        return;
    }
    child->mapped = mapped;
    child->client_known = false;  // a window manager marks its client when it maps it
}

void RootStacking::ForgetClient(Window w) {
    if (RootChild* child = Find(w)) child->client_known = false;
}

void RootStacking::Restacked(Window w, Window above, bool override_redirect, const Rect& outer) {
    ++changes_;
    const size_t was = IndexOf(w);
    const bool known = was < children_.size();
    RootChild child = Take(w);
    child.override_redirect = override_redirect;
    child.outer = outer;
    child.outer_known = true;
    if (above == kNone) {
        children_.insert(children_.begin(), child);
        return;
    }
    size_t i = IndexOf(above);
    if (i == children_.size()) {
        lost_ = true;
        children_.push_back(child);
        return;
    }
    // Just above `above`, which stood at i once `w` was taken out: higher than it was when i >= was.
    const bool up = !known || i >= was;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(i) + 1, child);
    if (up && NothingShownAbove(i + 1)) children_[i + 1].raised_at = changes_;
}

bool RootStacking::NothingShownAbove(size_t at) const {
    for (size_t j = at + 1; j < children_.size(); ++j)
        if (children_[j].mapped && !children_[j].override_redirect) return false;
    return true;
}

void RootStacking::Circulated(Window w, bool to_top) {
    ++changes_;
    RootChild child = Take(w);
    if (to_top) child.raised_at = changes_;
    if (to_top)
        children_.push_back(child);
    else
        children_.insert(children_.begin(), child);
}

}  // namespace platform::x11
