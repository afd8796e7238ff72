// Tests of the X11 driver's work area against a real server whose root properties a window
// manager would set: the area of the current desktop, not of the first.
#include <gtest/gtest.h>

#include "driver/x11/work_area.h"
#include "server_fixture.h"

namespace platform::x11 {
namespace {

class WorkAreaTest : public testing::ServerFixture {
protected:
    void PutOnRoot(const char* name, const long* items, int count) {
        XChangeProperty(other_, DefaultRootWindow(other_), Named(name), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(items), count);
        XSync(other_, False);
    }
};

TEST_F(WorkAreaTest, IsTheAreaOfTheCurrentDesktop) {
    // Two desktops: a panel at the top of the first, one at the left of the second.
    const long areas[] = {0, 24, 640, 456, 48, 0, 592, 480};
    PutOnRoot("_NET_WORKAREA", areas, 8);
    for (long desktop : {1L, 0L}) {
        SCOPED_TRACE(desktop);
        PutOnRoot("_NET_CURRENT_DESKTOP", &desktop, 1);
        const long* a = &areas[4 * desktop];
        EXPECT_EQ(WorkArea(*c_), Rect::FromSize(static_cast<int>(a[0]), static_cast<int>(a[1]),
                                                static_cast<int>(a[2]), static_cast<int>(a[3])));
    }
    EXPECT_EQ(c_->error_count(), 0u);
}

}  // namespace
}  // namespace platform::x11
