// The clock's steady tick allocates nothing: over 100 ticks the program (and the desktop it runs
// on) makes as many heap allocations as over 10, so no tick adds any. Every allocation of this
// process is counted, by operator new and, outside the sanitizers (whose allocator is their own),
// by the C library's malloc, calloc and realloc too; the test reads the count only while the
// program waits between ticks.
#include <atomic>
#include <cstdlib>
#include <new>

#include "clock_fixture.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// The replacements pair malloc with free themselves, which the compiler cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* malloc(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, n);
}
void* realloc(void* p, std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}
}
#endif

namespace clocktest {
namespace {

class SteadyTick : public ClockProgram {
protected:
    long AllocationsOver(int ticks)
    {
        long before = allocations.load();
        Tick(ticks);
        return allocations.load() - before;
    }
};

TEST_F(SteadyTick, AllocatesNothingWithSecondsShownAndWithout)
{
    for (int16_t seconds : {1, 0}) {
        SCOPED_TRACE(seconds ? "seconds shown" : "no seconds");
        SettingsType s = QuietSettings();
        s.SecInTime = seconds;
        StartQuiet(s);
        Tick(3);  // past the start: the first paints and lifts are done
        long ten = AllocationsOver(10);
        long hundred = AllocationsOver(100);
        EXPECT_EQ(hundred, ten) << "a tick allocates " << (hundred - ten) / 90.0 << " times";
        if (seconds) {
            EXPECT_TRUE(ShowsFace(TimeFaceNow()));  // the ticks did paint
        }
        desktop_->Terminate();
        ResetProgramState();
        desktop_ = std::make_unique<VirtualDesktop>(platform::Size{640, 480});
        current_desktop = desktop_.get();
    }
}

}  // namespace
}  // namespace clocktest
