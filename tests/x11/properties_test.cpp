// Tests of the X11 driver's property reads against a real server: bounded, type-checked, and
// safe on windows that vanish; and what they make of another program's window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "driver/x11/properties.h"
#include "driver/x11/screen_windows.h"
#include "server_fixture.h"

namespace platform::x11 {
namespace {

// The other program's window, whose properties the tests set.
class PropertyTest : public testing::ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        if (HasFatalFailure()) return;
        window_ = XCreateSimpleWindow(other_, DefaultRootWindow(other_), 0, 0, 50, 50, 0, 0, 0);
        XSync(other_, False);
    }
    void Put(Atom property, Atom type, int format, const void* data, int count) {
        XChangeProperty(other_, window_, property, type, format, PropModeReplace,
                        static_cast<const unsigned char*>(data), count);
        XSync(other_, False);
    }

    Window window_ = 0;
};

TEST_F(PropertyTest, ReadsAreBoundedAndTypeChecked) {
    Atom prop = Named("_TEST_PROPERTY");
    std::vector<long> huge(200000, 7);  // 800 kB of CARDINALs
    long one = 4242;
    const char* text = "not a number";
    short sixteen[2] = {1, 2};
    struct Case {
        const char* what;
        Atom type;
        int format;
        const void* data;
        int count;
        ReadStatus status;
    } cases[] = {
        {"one cardinal", XA_CARDINAL, 32, &one, 1, ReadStatus::Ok},
        {"a huge list", XA_CARDINAL, 32, huge.data(), static_cast<int>(huge.size()), ReadStatus::TooLarge},
        {"text where a number belongs", XA_STRING, 8, text, 12, ReadStatus::WrongType},
        {"the right type in the wrong format", XA_CARDINAL, 16, sixteen, 2, ReadStatus::WrongType},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Put(prop, k.type, k.format, k.data, k.count);
        std::vector<unsigned long> items;
        EXPECT_EQ(ReadItems(*c_, window_, prop, XA_CARDINAL, 16, items), k.status);
        if (k.status == ReadStatus::Ok) EXPECT_EQ(items, std::vector<unsigned long>{4242});
        else EXPECT_TRUE(items.empty());
    }
    std::vector<unsigned long> items;
    EXPECT_EQ(ReadItems(*c_, window_, Named("_TEST_ABSENT"), XA_CARDINAL, 16, items), ReadStatus::Missing);
    EXPECT_EQ(c_->error_count(), 0u);
}

TEST_F(PropertyTest, LastItemOfALongListWithoutReadingIt) {
    Atom prop = Named("_TEST_LIST");
    std::vector<long> list(100000);
    for (size_t i = 0; i < list.size(); ++i) list[i] = static_cast<long>(i + 1);
    Put(prop, XA_WINDOW, 32, list.data(), static_cast<int>(list.size()));
    unsigned long last = 0;
    ASSERT_EQ(ReadLastItem(*c_, window_, prop, XA_WINDOW, last), ReadStatus::Ok);
    EXPECT_EQ(last, 100000u);
    Put(prop, XA_WINDOW, 32, list.data(), 0);
    EXPECT_EQ(ReadLastItem(*c_, window_, prop, XA_WINDOW, last), ReadStatus::Missing);
}

TEST_F(PropertyTest, TextIsBoundedAndTyped) {
    Atom prop = Named("_TEST_TEXT");
    std::string long_text(5000, 'x');
    Put(prop, XA_STRING, 8, "host", 4);
    std::string out;
    EXPECT_EQ(ReadText(*c_, window_, prop, {XA_STRING}, 255, out), ReadStatus::Ok);
    EXPECT_EQ(out, "host");
    Put(prop, XA_STRING, 8, long_text.data(), static_cast<int>(long_text.size()));
    EXPECT_EQ(ReadText(*c_, window_, prop, {XA_STRING}, 255, out), ReadStatus::TooLarge);
    EXPECT_EQ(ReadText(*c_, window_, prop, {XA_ATOM}, 10000, out), ReadStatus::WrongType);
}

TEST_F(PropertyTest, AVanishedWindowFailsQuietly) {
    Window gone = window_;
    XDestroyWindow(other_, gone);
    XSync(other_, False);
    std::vector<unsigned long> items;
    std::string text;
    unsigned long last = 0;
    EXPECT_EQ(ReadItems(*c_, gone, XA_WM_NAME, XA_CARDINAL, 4, items), ReadStatus::Failed);
    EXPECT_EQ(ReadText(*c_, gone, XA_WM_NAME, {XA_STRING}, 64, text), ReadStatus::Failed);
    EXPECT_EQ(ReadLastItem(*c_, gone, XA_WM_NAME, XA_WINDOW, last), ReadStatus::Failed);
    ScreenWindows screen(*c_);
    screen.BeginTick();  // a new tick reads what changed
    EXPECT_EQ(screen.Owner(gone), 0u);
    screen.BeginTick();  // a new tick reads what changed
    EXPECT_FALSE(screen.ProgramFile(gone).has_value());
    EXPECT_FALSE(c_->gone());  // caught, not fatal: the connection still works
    EXPECT_GT(c_->error_count(), 0u);
    EXPECT_EQ(ReadItems(*c_, c_->root(), Named("_TEST_ABSENT"), XA_CARDINAL, 1, items), ReadStatus::Missing);
}

TEST_F(PropertyTest, ProcessOfAWindowDependsOnWhereItRuns) {
    ScreenWindows screen(*c_);
    const std::string here = c_->host_name();
    long pid = getpid();
    // The second client is this process: the server knows it, so the window's own word is not needed.
    screen.BeginTick();  // a new tick reads what changed
    EXPECT_EQ(screen.ProcessOf(window_), pid);
    screen.BeginTick();  // a new tick reads what changed
    auto file = screen.ProgramFile(window_);
    ASSERT_TRUE(file.has_value());
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    EXPECT_EQ(*file, self);
    // A window that says it comes from another machine is not a process of ours.
    Put(XA_WM_CLIENT_MACHINE, XA_STRING, 8, "elsewhere", 9);
    Put(Named("_NET_WM_PID"), XA_CARDINAL, 32, &pid, 1);
    screen.BeginTick();  // a new tick reads what changed
    EXPECT_EQ(screen.ProcessOf(window_), 0);
    screen.BeginTick();  // a new tick reads what changed
    EXPECT_FALSE(screen.ProgramFile(window_).has_value());
    Put(XA_WM_CLIENT_MACHINE, XA_STRING, 8, here.data(), static_cast<int>(here.size()));
    screen.BeginTick();  // a new tick reads what changed
    EXPECT_EQ(screen.ProcessOf(window_), pid);
}

TEST_F(PropertyTest, OwnerIsTheTransientFor) {
    Window owner = XCreateSimpleWindow(other_, DefaultRootWindow(other_), 0, 0, 10, 10, 0, 0, 0);
    XSetTransientForHint(other_, window_, owner);
    XSync(other_, False);
    ScreenWindows screen(*c_);
    screen.BeginTick();  // a new tick reads what changed
    EXPECT_EQ(screen.Owner(window_), owner);
    screen.BeginTick();  // a new tick reads what changed
    EXPECT_EQ(screen.Owner(owner), 0u);
    XSetTransientForHint(other_, owner, DefaultRootWindow(other_));  // "for the whole group"
    XSync(other_, False);
    screen.BeginTick();  // a new tick reads what changed
    EXPECT_EQ(screen.Owner(owner), 0u);
}

}  // namespace
}  // namespace platform::x11
