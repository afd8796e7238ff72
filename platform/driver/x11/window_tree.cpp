// X11 driver: the window tree.
#include "window_tree.h"

#include <deque>

#include "properties.h"

namespace platform::x11 {

namespace {

constexpr int kMaxTreeSearch = 64;  // windows looked into when searching a frame for its client

}  // namespace

std::vector<Window> ChildrenOf(Connection& c, Window w, Window* parent) {
    std::vector<Window> out;
    if (c.gone()) return out;
    ErrorTrap trap(c);
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    c.NoteRoundTrips();
    if (!XQueryTree(c.display(), w, &root, &up, &children, &count)) return out;
    out.assign(children, children + count);
    if (children) XFree(children);
    // Written on success alone: after either early return above, the caller's variable keeps its
    // old value, so set it before the call.
    if (parent) *parent = up;
    return out;
}

std::optional<Window> FindClient(Connection& c, Window frame) {
    std::deque<Window> queue{frame};
    // The limit counts windows taken from the queue, not those put in. With 64 looked into and
    // more still queued, the answer is 0, the same as when none carries the property.
    for (int looked = 0; !queue.empty() && looked < kMaxTreeSearch; ++looked) {
        Window w = queue.front();
        queue.pop_front();
        std::vector<unsigned long> state;
        ReadStatus s = ReadItems(c, w, c.atoms().wm_state, c.atoms().wm_state, 2, state);
        // Presence is what counts and the items go unused, so a value longer than the 2 asked for
        // also marks the client.
        if (s == ReadStatus::Ok || s == ReadStatus::TooLarge) return w;
        if (s == ReadStatus::Failed) return std::nullopt;  // it vanished meanwhile
        for (Window child : ChildrenOf(c, w)) queue.push_back(child);
    }
    return Window{0};
}

}  // namespace platform::x11
