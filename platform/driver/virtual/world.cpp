// The virtual desktop's screen: windows in stacking order, activation, the composed picture, the
// instance locks and the input queue. The caller holds World::mu throughout.
#include "driver/virtual/world.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace platform::virtual_desktop {

namespace {

// Keeps the windows map and the stack in step: Add enters an id in both and Remove takes it out of
// both, so the walks over the stack can use windows.at without it throwing. Searches start at the
// end of the stack, which is the top, while Compose paints from the bottom so that higher windows
// cover lower ones. Functions here change state and may queue events, but they do not run the
// program; callers do that afterwards.
std::string RunningExecutable() {
    char buf[4096];
    // readlink writes no terminating zero, so the returned length marks the end of the path.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    return std::string(buf, static_cast<size_t>(n));
}

}  // namespace

void Fail(const std::string& message) {
    std::fprintf(stderr, "virtual desktop: %s\n", message.c_str());
    std::fflush(stderr);
    // abort does not unwind, so this works with mu held and the program thread still alive.
    std::abort();
}

World::World(Size screen_size) : screen(screen_size), own_program(RunningExecutable()) {}

World::~World() = default;

NativeWindow World::Add(WindowRecord record) {
    // Ids only count up from 0x100, so the id of a removed window does not come back for a new
    // one, and 0 stays free to mean no window.
    NativeWindow id = next_id_++;
    record.info.id = id;
    windows.emplace(id, std::move(record));
    stack.push_back(id);
    return id;
}

void World::Remove(NativeWindow w) {
    windows.erase(w);
    stack.erase(std::remove(stack.begin(), stack.end(), w), stack.end());
    // Neither field may go on naming a window that is gone; button_held is left alone, which
    // Release relies on.
    if (active == w) active = 0;
    if (grab == w) grab = 0;
}

void World::Raise(NativeWindow w) {
    auto it = std::find(stack.begin(), stack.end(), w);
    if (it == stack.end()) return;
    // The other windows keep their order: raising 0x100 in {0x100, 0x101, 0x102} gives {0x101,
    // 0x102, 0x100}.
    stack.erase(it);
    stack.push_back(w);
}

WindowRecord* World::Find(NativeWindow w) {
    auto it = windows.find(w);
    return it == windows.end() ? nullptr : &it->second;
}

const WindowRecord* World::Find(NativeWindow w) const {
    auto it = windows.find(w);
    return it == windows.end() ? nullptr : &it->second;
}

WindowRecord& World::Require(NativeWindow w, const char* what) {
    WindowRecord* r = Find(w);
    if (!r) Fail(std::string(what) + ": no window " + std::to_string(w) + " on the desktop");
    return *r;
}

NativeWindow World::TopAt(Point p) const {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        const WindowRecord& r = windows.at(*it);
        if (r.info.visible && r.info.rect.Contains(p)) return *it;
    }
    return 0;
}

NativeWindow World::Topmost() const {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        const WindowRecord& r = windows.at(*it);
        // Surfaces of other kinds are passed over even when they lie higher, unlike in TopAt,
        // which takes any visible window.
        if (r.info.visible && r.info.kind == SurfaceKind::TopLevel) return *it;
    }
    return 0;
}

std::vector<NativeWindow> World::VisibleTopFirst() const {
    std::vector<NativeWindow> out;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (windows.at(*it).info.visible) out.push_back(*it);
    return out;
}

Surface World::Compose() const {
    Surface out(screen.width, screen.height, background);
    for (NativeWindow id : stack) {
        const WindowRecord& r = windows.at(id);
        if (!r.info.visible) continue;
        // Clipping first keeps every Set inside the picture when a window hangs over the screen's
        // edge.
        Rect on_screen = r.info.rect.Intersect(out.Bounds());
        for (int y = on_screen.top; y < on_screen.bottom; ++y) {
            for (int x = on_screen.left; x < on_screen.right; ++x) {
                if (!r.info.ours) {
                    out.Set(x, y, r.info.fill);
                    continue;
                }
                // For a window whose left edge is at -20, screen column 0 shows column 20 of its
                // buffer.
                int sx = x - r.info.rect.left;
                int sy = y - r.info.rect.top;
                // Where the buffer ends before the rectangle does, whatever was painted below
                // remains.
                if (sx < r.pixels.Width() && sy < r.pixels.Height()) out.Set(x, y, r.pixels.At(sx, sy));
            }
        }
    }
    return out;
}

void World::ActivateFromOutside(NativeWindow w) {
    if (w == active) return;
    auto tell_ours = [this](NativeWindow window, Event::Type type) {
        const WindowRecord* r = Find(window);
        if (!r || !r->info.ours) return;
        Event e;
        e.type = type;
        e.window = window;
        Queue(e);
    };
    // The window losing the focus is told first, while active still names it. The early return
    // above spares an already active window a needless FocusOut and FocusIn.
    tell_ours(active, Event::Type::FocusOut);
    active = w;
    tell_ours(w, Event::Type::FocusIn);
}

void World::CloseDriver(uint64_t driver) {
    // Ids are gathered first because Remove erases from the map this loop walks.
    std::vector<NativeWindow> gone;
    for (const auto& [id, r] : windows)
        if (r.info.ours && r.driver == driver) gone.push_back(id);
    for (NativeWindow id : gone) Remove(id);
    for (auto it = locks.begin(); it != locks.end();) {
        if (it->second == driver)
            it = locks.erase(it);
        else
            ++it;
    }
}

void World::Queue(Event e) {
    e.time_ms = mono;
    // Button and motion events bring their own position; the others get the pointer's last one.
    if (e.type != Event::Type::ButtonDown && e.type != Event::Type::ButtonUp && e.type != Event::Type::Motion)
        e.screen = pointer;
    queue.push_back(e);
    fruitless = 0;
}

}  // namespace platform::virtual_desktop
