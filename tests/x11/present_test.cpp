// Tests of the X11 driver's presenting: only the pixels that changed since the last present go to
// the server, as one rectangle, and nothing at all when nothing changed; an area larger than the
// server takes in one request goes in several; what the screen shows is the surface either way.
#include <gtest/gtest.h>

#include <cstdint>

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

TEST_F(PresentTest, SplitsAnAreaLargerThanOneRequest) {
    ScreenMapping mapping(Rect{0, 0, 640, 480}, 1);
    std::string error;
    Surfaces surfaces(*c_, mapping, error);
    ASSERT_TRUE(surfaces.valid()) << error;
    constexpr int kWidth = 600;
    constexpr int kSeam = 200;  // the screen row where the second request's rows begin
    const size_t limit = size_t{xcb_get_maximum_request_length(c_->xcb())} * 4;
    const int rows_per_request = static_cast<int>((limit - 24) / (kWidth * 4));
    const int height = rows_per_request + 100;
    SurfaceSpec wanted;
    wanted.kind = SurfaceKind::Popup;
    wanted.rect = Rect::FromSize(0, kSeam - rows_per_request, kWidth, height);
    Window w = surfaces.Create(wanted);
    surfaces.Show(w, false, 0);
    // Every row its own colour, so that a row sent to the wrong place shows.
    auto colour = [](int y) { return static_cast<Pixel>(static_cast<uint32_t>(y) * 2654435761u >> 8) & 0xFFFFFF; };
    Surface face(kWidth, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < kWidth; ++x) face.Set(x, y, colour(y));
    XSync(c_->display(), False);
    unsigned long before = c_->requests_sent();
    surfaces.Present(w, face, face.Bounds());
    EXPECT_EQ(c_->requests_sent(), before + 2) << rows_per_request << " rows a request, " << height << " rows";
    XSync(c_->display(), False);
    XImage* image = XGetImage(other_, w, 0, rows_per_request - 5, kWidth, 10, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    for (int row = 0; row < 10; ++row)
        for (int x : {0, kWidth / 2, kWidth - 1})
            EXPECT_EQ(XGetPixel(image, x, row) & 0xFFFFFF, colour(rows_per_request - 5 + row))
                << "row " << row << ", x " << x;
    XDestroyImage(image);
    surfaces.Destroy(w);
}

}  // namespace
}  // namespace platform::x11
