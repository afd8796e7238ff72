// The virtual desktop's script API: setting it up, running a program on it, other programs' windows
// and reading back what the screen shows. Input is in virtual_input.cpp.
#include "driver/virtual/virtual_desktop.h"

#include <algorithm>

#include "driver/virtual/virtual_driver.h"
#include "driver/virtual/world.h"

namespace platform {

using virtual_desktop::VirtualDriver;
using virtual_desktop::WindowRecord;
using virtual_desktop::World;

namespace {

using Lock = std::unique_lock<std::mutex>;

}  // namespace

// The world is held by shared_ptr because each driver from OpenDriver keeps its own reference; the
// state lasts until the desktop and the last of those drivers are gone.
VirtualDesktop::VirtualDesktop(Size screen) : world_(std::make_shared<World>(screen)) {}

VirtualDesktop::~VirtualDesktop() {
    // End comes before Join, since joining a thread whose program has not been told to finish
    // could wait forever. Both take the lock because they wait on it while the program thread
    // takes its turn.
    Lock lock(world_->mu);
    world_->End(lock);
    world_->Join(lock);
}

// Changes the stored size only. Unlike ChangeScreen it queues no event and lets no program run.
void VirtualDesktop::SetScreenSize(Size size) {
    Lock lock(world_->mu);
    world_->screen = size;
}

Size VirtualDesktop::ScreenSize() const {
    Lock lock(world_->mu);
    return world_->screen;
}

void VirtualDesktop::SetScale(int factor) {
    Lock lock(world_->mu);
    // Kept as given; ScreenMapping limits it to 1..8 whenever World::Mapping builds one, so 20
    // acts as 8 and 0 as 1.
    world_->scale = factor;
}

void VirtualDesktop::SetPrimaryMonitor(const Rect& monitor) {
    Lock lock(world_->mu);
    world_->primary_monitor = monitor;
}

void VirtualDesktop::SetBackground(Pixel colour) {
    Lock lock(world_->mu);
    world_->background = colour;
}

void VirtualDesktop::SetWallClockMs(int64_t ms) {
    Lock lock(world_->mu);
    // Only the offset is stored, as the wall clock is mono plus wall_offset. With mono at 1000000,
    // setting 1783159200000 stores 1783158200000, and a later advance of 500 ms moves both clocks
    // alike.
    world_->wall_offset = ms - world_->mono;
}

void VirtualDesktop::SetOwnProgramFile(const std::string& path) {
    Lock lock(world_->mu);
    world_->own_program = path;
}

void VirtualDesktop::SetWatchdog(std::chrono::milliseconds limit) {
    Lock lock(world_->mu);
    world_->watchdog = limit;
}

void VirtualDesktop::HoldInstanceLock(const std::string& name) {
    Lock lock(world_->mu);
    // Holder 0 stands for no driver, as driver ids count from 1. emplace leaves an existing entry
    // alone, so a lock a driver already holds stays with that driver.
    world_->locks.emplace(name, 0);
}

std::vector<std::string> VirtualDesktop::InstanceLocks() const {
    Lock lock(world_->mu);
    std::vector<std::string> out;
    for (const auto& [name, holder] : world_->locks) out.push_back(name);
    return out;
}

void VirtualDesktop::ChangeScreen(Size size, std::optional<Rect> primary_monitor) {
    Lock lock(world_->mu);
    world_->screen = size;
    // An empty value clears a monitor set earlier. Both fields change before the event is queued,
    // so a program woken by it already finds the new screen.
    world_->primary_monitor = primary_monitor;
    Event e;
    e.type = Event::Type::ScreenChanged;
    world_->Queue(e);
    world_->RunUntilIdle(lock);
}

std::unique_ptr<Driver> VirtualDesktop::OpenDriver() { return std::make_unique<VirtualDriver>(world_); }

void VirtualDesktop::Start(Program program) {
    // Made before the lock is taken: mu is not recursive, so the driver's constructor must not run
    // under it if it locks too.
    std::unique_ptr<Driver> driver = OpenDriver();
    Lock lock(world_->mu);
    world_->StartThread(lock, std::move(program), std::move(driver));
}

bool VirtualDesktop::Running() const {
    Lock lock(world_->mu);
    return world_->running;
}

bool VirtualDesktop::Exited() const {
    Lock lock(world_->mu);
    return world_->exited;
}

int VirtualDesktop::ExitCode() const {
    Lock lock(world_->mu);
    // exit_code starts at 0, which would otherwise read as a successful result.
    if (!world_->exited) virtual_desktop::Fail("ExitCode asked before the program ended");
    return world_->exit_code;
}

int VirtualDesktop::Terminate() {
    Lock lock(world_->mu);
    int code = world_->End(lock);
    world_->Join(lock);
    return code;
}

void VirtualDesktop::LoseDisplay() {
    Lock lock(world_->mu);
    world_->display_gone = true;
    // Input still queued is dropped, and the flag is set before the program gets its turn, so its
    // next wait meets the lost display and not an old click.
    world_->queue.clear();
    world_->RunUntilIdle(lock);
}

int64_t VirtualDesktop::WallClockMs() const {
    Lock lock(world_->mu);
    return world_->Wall();
}

int64_t VirtualDesktop::MonotonicMs() const {
    Lock lock(world_->mu);
    return world_->mono;
}

void VirtualDesktop::Advance(int64_t ms) {
    Lock lock(world_->mu);
    world_->Advance(lock, ms);
}

void VirtualDesktop::AllowWaitUntil(int64_t monotonic_ms) {
    Lock lock(world_->mu);
    world_->allow_until = monotonic_ms;
    // A new allowance starts a new count of waits that had nothing to give.
    world_->fruitless = 0;
}

void VirtualDesktop::RunUntilIdle() {
    Lock lock(world_->mu);
    world_->RunUntilIdle(lock);
}

NativeWindow VirtualDesktop::AddWindow(const Rect& rect, std::optional<std::string> program_file, Pixel fill,
                                       const std::string& title, NativeWindow owner) {
    Lock lock(world_->mu);
    WindowRecord r;
    r.info.ours = false;
    r.info.rect = rect;
    r.info.title = title;
    r.info.owner = owner;
    r.info.visible = true;
    r.info.program = std::move(program_file);
    r.info.fill = fill;
    // Add gives the id and the place on top. The record's driver stays 0 and its pixels stay
    // empty, so what shows for this window is its fill.
    return world_->Add(std::move(r));
}

void VirtualDesktop::Raise(NativeWindow w) {
    Lock lock(world_->mu);
    world_->Require(w, "Raise");
    world_->Raise(w);
}

void VirtualDesktop::Activate(NativeWindow w) {
    Lock lock(world_->mu);
    WindowRecord& r = world_->Require(w, "Activate");
    if (!r.info.visible) virtual_desktop::Fail("Activate: window " + std::to_string(w) + " is hidden");
    // Stacking and focus are both settled before the program runs, so its handling of the focus
    // events sees the final order.
    world_->Raise(w);
    world_->ActivateFromOutside(w);
    world_->RunUntilIdle(lock);
}

void VirtualDesktop::Remove(NativeWindow other) {
    Lock lock(world_->mu);
    if (world_->Require(other, "Remove").info.ours)
        virtual_desktop::Fail("Remove: window " + std::to_string(other) + " is the program's own");
    world_->Remove(other);
}

void VirtualDesktop::MoveWindow(NativeWindow other, const Rect& rect) {
    Lock lock(world_->mu);
    WindowRecord& r = world_->Require(other, "MoveWindow");
    if (r.info.ours) virtual_desktop::Fail("MoveWindow: window " + std::to_string(other) + " is the program's own");
    r.info.rect = rect;
}

void VirtualDesktop::SetProgramFile(NativeWindow other, std::optional<std::string> program_file) {
    Lock lock(world_->mu);
    WindowRecord& r = world_->Require(other, "SetProgramFile");
    if (r.info.ours)
        virtual_desktop::Fail("SetProgramFile: window " + std::to_string(other) + " is the program's own");
    r.info.program = std::move(program_file);
}

Surface VirtualDesktop::Screen() const {
    Lock lock(world_->mu);
    return world_->Compose();
}

Pixel VirtualDesktop::ScreenPixel(Point p) const {
    Lock lock(world_->mu);
    // Right and bottom edges are exclusive: on a 640 wide screen the last valid x is 639.
    if (p.x < 0 || p.y < 0 || p.x >= world_->screen.width || p.y >= world_->screen.height)
        virtual_desktop::Fail("ScreenPixel outside the screen");
    // The topmost visible window alone decides the pixel. TopAt gives 0 where there is none, Find
    // then returns null, and the background shows.
    NativeWindow w = world_->TopAt(p);
    const WindowRecord* r = world_->Find(w);
    if (!r) return world_->background;
    if (!r->info.ours) return r->info.fill;
    int x = p.x - r->info.rect.left;
    int y = p.y - r->info.rect.top;
    // The presented pixels can be smaller than the window's rectangle, as before a first Present;
    // the uncovered part reads as background.
    if (x >= r->pixels.Width() || y >= r->pixels.Height()) return world_->background;
    return r->pixels.At(x, y);
}

std::vector<VirtualWindow> VirtualDesktop::Windows() const {
    Lock lock(world_->mu);
    std::vector<VirtualWindow> out;
    for (const auto& [id, r] : world_->windows) out.push_back(r.info);
    return out;
}

std::vector<VirtualWindow> VirtualDesktop::Surfaces() const {
    // Windows locks mu itself, so taking the lock here as well would deadlock.
    std::vector<VirtualWindow> out = Windows();
    out.erase(std::remove_if(out.begin(), out.end(), [](const VirtualWindow& w) { return !w.ours; }), out.end());
    return out;
}

std::optional<VirtualWindow> VirtualDesktop::Window(NativeWindow w) const {
    Lock lock(world_->mu);
    const WindowRecord* r = world_->Find(w);
    if (!r) return std::nullopt;
    return r->info;
}

NativeWindow VirtualDesktop::FindSurface(const std::string& title) const {
    Lock lock(world_->mu);
    // Ids grow with creation, so walking the map backwards meets the newest first. Hidden surfaces
    // count too, and 0 is free to mean none because ids start at 0x100.
    for (auto it = world_->windows.rbegin(); it != world_->windows.rend(); ++it)
        if (it->second.info.ours && it->second.info.title == title) return it->first;
    return 0;
}

std::optional<Rect> VirtualDesktop::SurfaceRect(NativeWindow ours) const {
    Lock lock(world_->mu);
    const WindowRecord* r = world_->Find(ours);
    if (!r || !r->info.ours) return std::nullopt;
    return r->info.rect;
}

Surface VirtualDesktop::SurfacePixels(NativeWindow ours) const {
    Lock lock(world_->mu);
    const WindowRecord* r = world_->Find(ours);
    if (!r || !r->info.ours) virtual_desktop::Fail("SurfacePixels: no surface " + std::to_string(ours));
    return r->pixels;
}

std::vector<NativeWindow> VirtualDesktop::Stacking() const {
    Lock lock(world_->mu);
    return world_->VisibleTopFirst();
}

NativeWindow VirtualDesktop::WindowAt(Point p) const {
    Lock lock(world_->mu);
    return world_->TopAt(p);
}

NativeWindow VirtualDesktop::Active() const {
    Lock lock(world_->mu);
    return world_->active;
}

std::vector<std::string> VirtualDesktop::TextTrace(NativeWindow ours) const {
    Lock lock(world_->mu);
    const WindowRecord* r = world_->Find(ours);
    if (!r || !r->info.ours) return {};
    // Oldest first: the ring's texts from the one after the latest.
    std::vector<std::string> out;
    const size_t size = r->trace.size();
    // Adding size before subtracting keeps the unsigned sum from wrapping. A full ring of 4 with
    // trace_next 1 is read at 1, 2, 3, 0; with 2 texts and trace_next 2 it is read at 0, 1. An
    // empty ring never reaches the modulo.
    for (size_t i = 0; i < r->trace_count; ++i) out.push_back(r->trace[(r->trace_next + size - r->trace_count + i) % size]);
    return out;
}

}  // namespace platform
