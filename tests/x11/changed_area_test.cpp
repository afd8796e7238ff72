// Tests of finding what a present must send: the rectangle around every pixel that differs from
// the kept copy, whatever the scale, where in a row the change lies, and how the copy's size
// differs from the picture's.
#include "driver/common/changed_area.h"

#include <gtest/gtest.h>

#include <random>

namespace platform::x11 {
namespace {

// The copy of `picture` as a present leaves it: each pixel a factor x factor block.
Surface Kept(const Surface& picture, int factor, int width, int height) {
    Surface kept(width, height, 0x777777);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x / factor < picture.Width() && y / factor < picture.Height())
                kept.Set(x, y, picture.At(x / factor, y / factor));
    return kept;
}

// Pixel by pixel: the bounds of the pixels of `dirty` whose block's top-left pixel differs.
Rect Expected(const Surface& now, const Rect& dirty, const Surface& kept, int f) {
    Rect bounds;
    Rect area = dirty.Intersect(now.Bounds());
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (x * f < kept.Width() && y * f < kept.Height() && kept.At(x * f, y * f) != now.At(x, y))
                bounds = bounds.Union({x, y, x + 1, y + 1});
    return bounds;
}

TEST(ChangedAreaTest, SpansFromTheFirstChangedPixelToTheLast) {
    // Every pair of changed columns in a row whose width is no multiple of the words compared.
    constexpr int kWidth = 13;
    for (int factor : {1, 2}) {
        Surface before(kWidth, 3, 0xFFFFFF);
        Surface kept = Kept(before, factor, kWidth * factor, 3 * factor);
        EXPECT_TRUE(ChangedArea(before, before.Bounds(), kept, factor).Empty()) << "nothing changed";
        for (int a = 0; a < kWidth; ++a) {
            for (int b = a; b < kWidth; ++b) {
                Surface now = before;
                now.Set(a, 1, 0x000000);
                now.Set(b, 1, 0x000001);
                EXPECT_EQ(ChangedArea(now, now.Bounds(), kept, factor), (Rect{a, 1, b + 1, 2}))
                    << "scale " << factor << ", columns " << a << " and " << b;
            }
        }
    }
}

TEST(ChangedAreaTest, MatchesAPixelByPixelComparison) {
    // Random pictures and changes, dirty rectangles partly off the picture, and copies narrower,
    // shorter or larger than the picture (as after a resize).
    std::mt19937 random(14);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 400; ++round) {
        int factor = 1 + below(3);
        Surface before(1 + below(40), 1 + below(12));
        for (int y = 0; y < before.Height(); ++y)
            for (int x = 0; x < before.Width(); ++x) before.Set(x, y, static_cast<Pixel>(below(3)));
        Surface kept = Kept(before, factor, below(before.Width() * factor + 9), below(before.Height() * factor + 5));
        Surface now = before;
        for (int n = below(6); n > 0; --n) now.Set(below(now.Width()), below(now.Height()), static_cast<Pixel>(below(4)));
        Rect dirty{below(now.Width() + 4) - 2, below(now.Height() + 4) - 2, below(now.Width() + 4) + 1,
                   below(now.Height() + 4) + 1};
        ASSERT_EQ(ChangedArea(now, dirty, kept, factor), Expected(now, dirty, kept, factor)) << "round " << round;
    }
}

}  // namespace
}  // namespace platform::x11
