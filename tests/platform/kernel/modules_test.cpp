// KERNEL's modules: the program's own instance, other programs' modules by file, GetModuleFileName
// with short buffers and bad handles, and procedure instances.
#include <gtest/gtest.h>

#include <unistd.h>

#include "driver/virtual/virtual_desktop.h"
#include "kernel/modules.h"
#include "state.h"
#include "windows.h"

namespace platform {
namespace {

// Checks that module handles lead back to the right file names, with the running executable's path
// from /proc/self/exe as the reference. Handles come from ProgramInstance, PreviousInstance or
// ModuleForFile and are turned back into paths by GetModuleFileName, mostly through the FileName
// helper. The fixture gives each of its tests a platform on a virtual desktop; the last test has
// none, because the call must fail then.
std::string RunningExecutable() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf);
    // readlink writes no terminator, so the string is built from the returned count.
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : "";
}

// An empty result stands for failure as well as for a name cut to nothing; pass length to see the
// returned count. The buffer holds at least one byte, but the size asked for is passed on
// unchanged, even 0.
std::string FileName(HINSTANCE h, int size = 128, int* length = nullptr) {
    std::string buf(static_cast<size_t>(std::max(size, 1)), '#');
    int n = GetModuleFileName(h, buf.data(), size);
    if (length) *length = n;
    return n > 0 ? std::string(buf.data(), static_cast<size_t>(n)) : "";
}

class Modules : public ::testing::Test {
protected:
    // Declared before the platform, which is built from its driver; members are destroyed in
    // reverse order, so the desktop outlives the platform.
    VirtualDesktop desk;
    ScopedPlatform platform{desk.OpenDriver()};
};

TEST_F(Modules, TheProgramsInstanceIsTheRunningExecutable) {
    HINSTANCE self = kernel::ProgramInstance();
    EXPECT_NE(self, 0);
    EXPECT_EQ(kernel::ProgramInstance(), self);
    ASSERT_FALSE(RunningExecutable().empty());
    EXPECT_EQ(FileName(self, 4096), RunningExecutable());
    // The lock name is the part after the last slash: "/usr/bin/app" would give "app".
    EXPECT_EQ(kernel::InstanceLockName(), RunningExecutable().substr(RunningExecutable().rfind('/') + 1));
}

TEST_F(Modules, OtherProgramsModulesAreOnePerFile) {
    HINSTANCE edit = kernel::ModuleForFile(std::string("/usr/bin/EDIT.EXE"));
    HINSTANCE saver = kernel::ModuleForFile(std::string("/usr/bin/AD.EXE"));
    EXPECT_NE(edit, 0);
    EXPECT_NE(saver, 0);
    EXPECT_NE(edit, saver);
    EXPECT_EQ(kernel::ModuleForFile(std::string("/usr/bin/EDIT.EXE")), edit);
    EXPECT_EQ(FileName(edit), "/usr/bin/EDIT.EXE");
    EXPECT_EQ(FileName(saver), "/usr/bin/AD.EXE");
    EXPECT_EQ(kernel::ModuleForFile(std::nullopt), 0);
    EXPECT_EQ(kernel::ModuleForFile(std::string()), 0);
    // Another copy of this very program is another program: not our own instance.
    HINSTANCE copy = kernel::ModuleForFile(RunningExecutable());
    EXPECT_NE(copy, kernel::ProgramInstance());
    EXPECT_EQ(FileName(copy, 4096), RunningExecutable());
}

// Six hundred programs overfill the table. "/bin/kept" is looked up again along the way and so
// survives, while "/bin/p0" is never touched after its first lookup and loses its place.
TEST_F(Modules, MeetingMoreProgramsThanTheTableHoldsRecyclesTheLeastRecentlyUsed) {
    HINSTANCE self = kernel::ProgramInstance();
    HINSTANCE kept = kernel::ModuleForFile(std::string("/bin/kept"));
    HINSTANCE first = kernel::ModuleForFile(std::string("/bin/p0"));
    for (int i = 1; i < 600; ++i) {
        std::string path = "/bin/p" + std::to_string(i);
        HINSTANCE h = kernel::ModuleForFile(path);
        ASSERT_NE(h, 0) << "no handle for program " << i;
        EXPECT_EQ(FileName(h), path);
        // Looking the file up is what marks it as used. Only 50 new programs come between two
        // lookups, so it never becomes the oldest entry.
        if (i % 50 == 0) {
            EXPECT_EQ(kernel::ModuleForFile(std::string("/bin/kept")), kept) << "still in use";
        }
    }
    EXPECT_EQ(FileName(self, 4096), RunningExecutable()) << "the program's own instance is never recycled";
    EXPECT_EQ(FileName(kept), "/bin/kept");
    EXPECT_EQ(FileName(first), "") << "the oldest handle is stale now, not another program's";
    HINSTANCE again = kernel::ModuleForFile(std::string("/bin/p0"));
    EXPECT_NE(again, 0);
    EXPECT_EQ(FileName(again), "/bin/p0");
}

TEST_F(Modules, ThePreviousInstanceIsAnotherHandleOfTheSameFile) {
    HINSTANCE prev = kernel::PreviousInstance();
    EXPECT_NE(prev, 0);
    EXPECT_NE(prev, kernel::ProgramInstance());
    EXPECT_EQ(FileName(prev, 4096), RunningExecutable());
}

// The size includes the terminator: the 14 characters fit into 15 bytes, while 14 bytes leave room
// for 13. The returned length is that of the text actually stored.
TEST_F(Modules, GetModuleFileNameCutsToTheBufferAndRefusesBadHandles) {
    HINSTANCE h = kernel::ModuleForFile(std::string("/bin/CLOCK.EXE"));
    struct Case {
        int size;
        const char* expected;
        int length;
    };
    const Case cases[] = {
        {128, "/bin/CLOCK.EXE", 14}, {15, "/bin/CLOCK.EXE", 14}, {14, "/bin/CLOCK.EX", 13},
        {5, "/bin", 4},              {1, "", 0},                 {0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        int n = -1;
        std::string buf(200, '#');
        n = GetModuleFileName(h, buf.data(), c.size);
        EXPECT_EQ(n, c.length);
        if (c.size > 0) {
            EXPECT_EQ(std::string(buf.c_str()), c.expected) << "always terminated";
        }
        // The first byte after the given size must still hold the filler; for size 0 the byte at
        // index 1 is checked.
        EXPECT_EQ(buf[static_cast<size_t>(std::max(c.size, 1))], '#') << "nothing written past the buffer";
    }
    // Zero, two numbers derived from a valid handle, and the highest 16-bit value: near misses
    // must fail as plainly as zero does.
    const HINSTANCE bad[] = {0, static_cast<HINSTANCE>(h + 1), static_cast<HINSTANCE>(h ^ 0x2000), 0xFFFF};
    for (HINSTANCE b : bad) {
        int n = -1;
        EXPECT_EQ(FileName(b, 128, &n), "") << b;
        EXPECT_EQ(n, 0);
    }
    EXPECT_EQ(GetModuleFileName(h, nullptr, 128), 0);
}

void SomeProcedure() {}

TEST_F(Modules, AProcedureIsItsOwnInstance) {
    FARPROC p = MakeProcInstance(SomeProcedure, kernel::ProgramInstance());
    // No separate thunk is made; the pointer that comes back is the procedure itself.
    EXPECT_EQ(p, &SomeProcedure);
    FreeProcInstance(p);
}

// A plain TEST without the fixture, so no ScopedPlatform is alive during the call.
TEST(ModulesStopped, GetModuleFileNameWithoutAPlatformFails) {
    char buf[16] = "unchanged";
    EXPECT_EQ(GetModuleFileName(0x2000, buf, sizeof buf), 0);
}

}  // namespace
}  // namespace platform
