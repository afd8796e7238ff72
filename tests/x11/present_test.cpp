// Tests of the X11 driver's presenting: only the pixels that changed since the last present go to
// the server, as one rectangle, and nothing at all when nothing changed; what the screen shows is
// the surface either way.
#include <gtest/gtest.h>

#include "driver/screen_mapping.h"
#include "driver/x11/surfaces.h"
#include "server_fixture.h"

namespace platform::x11 {
namespace {

class PresentTest : public testing::ServerFixture {};

TEST_F(PresentTest, SendsOnlyWhatChanged) {
    for (int factor : {1, 2}) {
        SCOPED_TRACE(::testing::Message() << "scale " << factor);
        ScreenMapping mapping(Rect{0, 0, 640, 480}, factor);
        std::string error;
        Surfaces surfaces(*c_, mapping, error);
        ASSERT_TRUE(surfaces.valid()) << error;
        SurfaceSpec wanted;
        wanted.kind = SurfaceKind::Popup;
        wanted.rect = Rect::FromSize(10, 10, 40, 10);
        Window w = surfaces.Create(wanted);
        surfaces.Show(w, false, 0);
        Surface face(40, 10, 0xFFFFFF);
        surfaces.Present(w, face, face.Bounds());
        XSync(c_->display(), False);
        unsigned long before = c_->requests_sent();
        surfaces.Present(w, face, face.Bounds());
        EXPECT_EQ(c_->requests_sent(), before) << "the same pixels again: nothing is sent";

        face.Set(7, 3, 0x000000);
        face.Set(30, 6, 0x123456);
        surfaces.Present(w, face, face.Bounds());
        EXPECT_EQ(c_->requests_sent(), before + 1) << "two changed pixels: one image";
        XSync(c_->display(), False);
        // The screen shows the new pixels, each as its block.
        XImage* image = XGetImage(other_, w, 0, 0, 40 * factor, 10 * factor, AllPlanes, ZPixmap);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(XGetPixel(image, 7 * factor, 3 * factor) & 0xFFFFFF, 0x000000u);
        EXPECT_EQ(XGetPixel(image, 30 * factor + factor - 1, 6 * factor + factor - 1) & 0xFFFFFF, 0x123456u);
        EXPECT_EQ(XGetPixel(image, 8 * factor, 3 * factor) & 0xFFFFFF, 0xFFFFFFu);
        XDestroyImage(image);
        surfaces.Destroy(w);
    }
}

}  // namespace
}  // namespace platform::x11
