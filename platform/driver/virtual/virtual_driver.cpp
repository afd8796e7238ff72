// The virtual desktop's display driver: each call takes the desktop's lock and works on its state.
// Calls on windows that are not this driver's surfaces are ignored, as a display would refuse them.
#include "driver/virtual/virtual_driver.h"

#include <algorithm>

#include "driver/virtual/world.h"

namespace platform::virtual_desktop {

namespace {

// Positions and sizes cross between two pixel grids here: rectangles from the program pass through
// ToDisplay before they are stored, and pointer positions in events come back through ToProgram.
// Windows, stacking, activation, clocks and locks live in the shared World, so a driver holds
// little more than its id. Calls that change an existing surface find it through Ours, while
// queries such as Owner and ProgramFile answer for any window on the desktop. World's functions do
// not lock for themselves, so mu must be taken before the first use of world_'s state.
constexpr size_t kTraceLimit = 256;
constexpr size_t kTraceRoom = 64;  // the length a traced text is given room for

}  // namespace

VirtualDriver::VirtualDriver(std::shared_ptr<World> world) : world_(std::move(world)) {
    // The id counter is shared by every driver on this World. It starts at 1, which leaves 0 free
    // for a lock held by an imaginary other instance.
    std::lock_guard<std::mutex> lock(world_->mu);
    id_ = world_->next_driver++;
}

VirtualDriver::~VirtualDriver() {
    // The guard ends with this body, before the member world_ is released, so the mutex still
    // exists when it is unlocked, even if this was the last reference.
    std::lock_guard<std::mutex> lock(world_->mu);
    world_->CloseDriver(id_);
}

WindowRecord* VirtualDriver::Ours(NativeWindow w) {
    WindowRecord* r = world_->Find(w);
    // The ours flag alone would also match a surface made by another driver on the same World,
    // hence the id check. The pointer leads into the windows map and is good until that window is
    // removed.
    return r && r->info.ours && r->driver == id_ ? r : nullptr;
}

Size VirtualDriver::ScreenSize() {
    std::lock_guard<std::mutex> lock(world_->mu);
    return world_->Mapping().ProgramScreen();
}

NativeWindow VirtualDriver::CreateSurface(const SurfaceSpec& wanted) {
    std::lock_guard<std::mutex> lock(world_->mu);
    WindowRecord r;
    r.info.ours = true;
    r.info.kind = wanted.kind;
    r.info.rect = world_->Mapping().ToDisplay(wanted.rect);
    r.info.title = wanted.title;
    r.info.owner = wanted.owner;
    r.info.program = world_->own_program;
    // The buffer is sized in display pixels, like the stored rect. A negative width or height
    // becomes 0 here, while info.rect keeps the mapped values.
    r.pixels = Surface(std::max(r.info.rect.Width(), 0), std::max(r.info.rect.Height(), 0));
    r.driver = id_;
    return world_->Add(std::move(r));
}

void VirtualDriver::DestroySurface(NativeWindow w) {
    std::lock_guard<std::mutex> lock(world_->mu);
    if (Ours(w)) world_->Remove(w);
}

void VirtualDriver::MoveSurface(NativeWindow w, const Rect& rect) {
    std::lock_guard<std::mutex> lock(world_->mu);
    WindowRecord* r = Ours(w);
    if (!r) return;
    r->info.rect = world_->Mapping().ToDisplay(rect);
    // The buffer follows the rectangle, because World::Compose finds each pixel by its offset from
    // the rectangle's corner.
    r->pixels.Resize(std::max(r->info.rect.Width(), 0), std::max(r->info.rect.Height(), 0));
}

void VirtualDriver::SetSurfaceTitle(NativeWindow w, const std::string& title) {
    std::lock_guard<std::mutex> lock(world_->mu);
    if (WindowRecord* r = Ours(w)) r->info.title = title;
}

void VirtualDriver::ShowSurface(NativeWindow w, bool activate) {
    std::lock_guard<std::mutex> lock(world_->mu);
    WindowRecord* r = Ours(w);
    if (!r) return;
    if (!r->info.visible) {
        r->info.visible = true;
        world_->Raise(w);
    }
    if (activate) {
        // No FocusIn or FocusOut is queued, unlike in World::ActivateFromOutside: the program
        // itself asked for this change.
        world_->active = w;
        world_->Raise(w);
    }
}

void VirtualDriver::HideSurface(NativeWindow w) {
    std::lock_guard<std::mutex> lock(world_->mu);
    WindowRecord* r = Ours(w);
    if (!r) return;
    r->info.visible = false;
    // No other window takes over, so the desktop has no active window until something is
    // activated.
    if (world_->active == w) world_->active = 0;
}

void VirtualDriver::RaiseSurface(NativeWindow w) {
    std::lock_guard<std::mutex> lock(world_->mu);
    if (Ours(w)) world_->Raise(w);
}

void VirtualDriver::ActivateSurface(NativeWindow w) {
    std::lock_guard<std::mutex> lock(world_->mu);
    WindowRecord* r = Ours(w);
    if (!r || !r->info.visible) return;
    world_->active = w;
    world_->Raise(w);
}

void VirtualDriver::Present(NativeWindow w, const Surface& pixels, const Rect& dirty) {
    std::lock_guard<std::mutex> lock(world_->mu);
    WindowRecord* r = Ours(w);
    // The record keeps its own copy at display scale, and World::Compose reads that copy later.
    if (r) world_->Mapping().ScalePixels(pixels, dirty, r->pixels);
}

Event VirtualDriver::WaitEvent(int64_t deadline_ms) {
    std::unique_lock<std::mutex> lock(world_->mu);
    // The wait can give up mu while the other thread has its turn, so it needs a unique_lock, and
    // the mapping is fetched after it rather than before.
    Event e = world_->Wait(lock, deadline_ms);
    // Queued events carry the pointer where the desktop has it, in its own pixels.
    if (e.type != Event::Type::None && e.type != Event::Type::DisplayGone)
        e.screen = world_->Mapping().ToProgram(e.screen);
    return e;
}

NativeWindow VirtualDriver::ActiveWindow() {
    std::lock_guard<std::mutex> lock(world_->mu);
    return world_->active;
}

NativeWindow VirtualDriver::TopmostWindow() {
    std::lock_guard<std::mutex> lock(world_->mu);
    return world_->Topmost();
}

NativeWindow VirtualDriver::Owner(NativeWindow w) {
    std::lock_guard<std::mutex> lock(world_->mu);
    const WindowRecord* r = world_->Find(w);
    // An unknown window gives 0, the same answer as a window without an owner.
    return r ? r->info.owner : 0;
}

std::optional<std::string> VirtualDriver::ProgramFile(NativeWindow w) {
    std::lock_guard<std::mutex> lock(world_->mu);
    const WindowRecord* r = world_->Find(w);
    if (!r) return std::nullopt;
    // Read from the world rather than from the record, whose copy dates from CreateSurface, so a
    // later change of own_program counts for existing surfaces too.
    if (r->info.ours) return world_->own_program;
    return r->info.program;
}

int64_t VirtualDriver::WallClockMs() {
    std::lock_guard<std::mutex> lock(world_->mu);
    return world_->Wall();
}

int64_t VirtualDriver::MonotonicMs() {
    std::lock_guard<std::mutex> lock(world_->mu);
    return world_->mono;
}

bool VirtualDriver::ClaimSingleInstance(const std::string& name) {
    std::lock_guard<std::mutex> lock(world_->mu);
    // emplace leaves an existing entry as it is. If driver 1 claims a name, it is inserted; if
    // driver 1 claims it again, the stored id matches and the answer is still true; driver 2 then
    // gets false until CloseDriver gives up driver 1's locks.
    auto [it, inserted] = world_->locks.emplace(name, id_);
    return inserted || it->second == id_;
}

void VirtualDriver::TraceText(NativeWindow w, std::string_view text) {
    std::lock_guard<std::mutex> lock(world_->mu);
    WindowRecord* r = Ours(w);
    if (!r) return;
    if (r->trace.empty()) {
        // The whole ring at once, each string with room, so that tracing later needs nothing more.
        r->trace.resize(kTraceLimit);
        for (std::string& t : r->trace) t.reserve(kTraceRoom);
    }
    r->trace[r->trace_next].assign(text);  // the oldest text's string, its room reused
    // After 256 texts the next slot is 0 again and the count is 256. Text 257 replaces slot 0, the
    // next slot becomes 1 and the count stays, so in a full ring trace_next points at the oldest
    // text.
    r->trace_next = (r->trace_next + 1) % kTraceLimit;
    r->trace_count = std::min(r->trace_count + 1, kTraceLimit);
}

}  // namespace platform::virtual_desktop
