// Tests of a surface's density: the factor taken from a preferred scale, which scale wins, and the
// program's pixels drawn, compared and drawn again at whole and fractional densities.
#include "driver/wayland/density.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform::wayland {
namespace {

TEST(Density, APreferredScaleBecomesTheNearestWholeFactorAHalfRoundedUp) {
    struct Case {
        uint32_t preferred;
        int want;
    } cases[] = {
        {120, 1}, {150, 1}, {179, 1}, {180, 2}, {210, 2}, {270, 2}, {300, 3},
        {60, 1},      // below one to one: never less than 1
        {0, 1},       // a compositor's nonsense likewise
        {100000, 8},  // no more than the largest factor
    };
    for (const Case& c : cases) EXPECT_EQ(WholeFactor(c.preferred), c.want) << c.preferred;
}

TEST(Density, TheUsersFactorThenTheSurfacesPreferredScaleThenTheOutputsDecide) {
    struct Case {
        std::optional<int> users;
        std::optional<uint32_t> preferred;
        bool viewports;
        int output;
        int want_per120;
        int want_buffer_scale;
    } cases[] = {
        {2, 180, true, 1, 240, 2},               // PERCHLIN_SCALE above all
        {std::nullopt, 180, true, 2, 180, 1},    // the surface's scale above the output's, exactly
        {std::nullopt, 180, false, 1, 240, 2},   // without viewports, as a whole factor
        {std::nullopt, 150, false, 2, 120, 1},   // 1.25 is drawn one to one, not as the output's 2
        {std::nullopt, 240, true, 1, 240, 2},    // a whole preferred scale needs no viewport
        {std::nullopt, std::nullopt, true, 2, 240, 2},  // nothing preferred: the output's, as before
        {std::nullopt, 0u, true, 3, 360, 3},     // nor when the compositor tells nonsense
    };
    for (const Case& c : cases) {
        Density d = SurfaceDensity(c.users, c.preferred, c.viewports, c.output);
        EXPECT_EQ(d.per120(), c.want_per120) << c.want_per120;
        EXPECT_EQ(d.buffer_scale(), c.want_buffer_scale) << c.want_per120;
    }
}

// A picture whose every pixel tells where it is.
Surface Numbered(int width, int height) {
    Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.Set(x, y, static_cast<Pixel>(y << 12 | x));
    return s;
}

const int kDensities[] = {120, 150, 180, 240, 270, 300};

TEST(Density, EveryProgramPixelIsDrawnAsAnEvenBlockOfWholeBufferPixels) {
    const int width = 93, height = 19;
    Surface program = Numbered(width, height);
    for (int per120 : kDensities) {
        Density d(per120);
        double scale = per120 / 120.0;
        Size size = d.BufferSize({width, height});
        ASSERT_EQ(size.width, static_cast<int>(std::ceil(width * scale))) << per120;
        ASSERT_EQ(size.height, static_cast<int>(std::ceil(height * scale))) << per120;
        Surface buffer(size.width, size.height);
        d.Draw(program, program.Bounds(), buffer);
        // Along each row and column the program pixels follow in order, none left out (the last
        // row and column, where a frame's lines are, included), each 1 or 2 pixels wide at 1.5.
        auto check_axis = [&](int length, int count, auto at) {
            int expected = 0, run = 0;
            for (int i = 0; i < length; ++i) {
                int p = at(i);
                if (p == expected + 1) {
                    EXPECT_GE(run, static_cast<int>(std::floor(scale))) << per120 << " at " << i;
                    expected = p, run = 0;
                }
                ASSERT_EQ(p, expected) << per120 << " at " << i;
                ++run;
                EXPECT_LE(run, static_cast<int>(std::ceil(scale))) << per120 << " at " << i;
            }
            EXPECT_EQ(expected, count - 1) << per120;
        };
        for (int y = 0; y < size.height; ++y)
            check_axis(size.width, width, [&](int x) { return static_cast<int>(buffer.At(x, y) & 0xFFF); });
        for (int x = 0; x < size.width; ++x)
            check_axis(size.height, height, [&](int y) { return static_cast<int>(buffer.At(x, y) >> 12); });
    }
}

TEST(Density, OnlyTheChangedPixelsAreFoundAndDrawingThemMatchesAWholeDrawing) {
    const int width = 40, height = 12;
    Surface before = Numbered(width, height);
    // Inside, the last pixel of the last row (a frame's corner), the first.
    const Rect changes[] = {Rect::FromSize(5, 3, 3, 2), Rect::FromSize(width - 1, height - 1, 1, 1),
                            Rect::FromSize(0, 0, 1, 1)};
    for (int per120 : kDensities) {
        Density d(per120);
        Size size = d.BufferSize({width, height});
        for (const Rect& area : changes) {
            Surface kept(size.width, size.height);
            d.Draw(before, before.Bounds(), kept);
            EXPECT_TRUE(d.Changed(before, before.Bounds(), kept).Empty()) << per120;
            Surface after = before;
            for (int y = area.top; y < area.bottom; ++y)
                for (int x = area.left; x < area.right; ++x) after.Set(x, y, 0xFF0000);
            Rect changed = d.Changed(after, after.Bounds(), kept);
            EXPECT_EQ(changed, area) << per120;
            d.Draw(after, changed, kept);
            Surface whole(size.width, size.height);
            d.Draw(after, after.Bounds(), whole);
            EXPECT_EQ(kept, whole) << per120;
            // The damage told the compositor holds every buffer pixel that changed.
            Rect damage = d.BufferArea(changed);
            Surface again(size.width, size.height);
            d.Draw(before, before.Bounds(), again);
            for (int y = 0; y < size.height; ++y)
                for (int x = 0; x < size.width; ++x)
                    if (again.At(x, y) != whole.At(x, y)) {
                        ASSERT_TRUE(damage.Contains({x, y})) << per120;
                    }
        }
    }
}

TEST(Density, ANewDensityDrawsTheKeptPictureAsIfDrawnAtItFromTheStart) {
    const int width = 93, height = 19;
    Surface program = Numbered(width, height);
    for (int from : kDensities)
        for (int to : kDensities) {
            Density a(from), b(to);
            Size sa = a.BufferSize({width, height}), sb = b.BufferSize({width, height});
            Surface kept(sa.width, sa.height), direct(sb.width, sb.height);
            a.Draw(program, program.Bounds(), kept);
            b.Draw(program, program.Bounds(), direct);
            EXPECT_EQ(a.Redraw(kept, {width, height}, b), direct) << from << " to " << to;
        }
}

}  // namespace
}  // namespace platform::wayland
