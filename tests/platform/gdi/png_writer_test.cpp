// Tests of PNG writing: the file decodes (chunk CRCs checked with zlib's, image data inflated and
// unfiltered) to exactly the surface's pixels, and a failed write leaves no file behind.
#include "png_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "png_decode.h"

namespace platform {
namespace {

using testing::Decode;
using testing::Decoded;

// Gives the same scattered colours on every run, so swapped channels, rows or columns show up in a
// comparison. The unsigned factor makes the product wrap harmlessly, and the mask keeps the 24
// colour bits.
Surface Pattern(int w, int h) {
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.Set(x, y, static_cast<Pixel>((x * 37 + y * 101) * 2654435761u) & 0xFFFFFF);
    return s;
}

TEST(PngWriterTest, DecodesToTheSamePixels) {
    struct Case {
        int w, h;
        PngFormat format;
        int colour_type;
    };
    // The numbers 2 and 6 are PNG's colour types for RGB and RGBA. The sizes include a single
    // pixel and odd widths, where a wrong stride would shift the rows.
    const Case cases[] = {
        {1, 1, PngFormat::Rgb24, 2}, {3, 2, PngFormat::Rgb24, 2}, {17, 5, PngFormat::Rgb24, 2},
        {640, 3, PngFormat::Rgb24, 2}, {1, 1, PngFormat::Rgba32, 6}, {9, 4, PngFormat::Rgba32, 6},
    };
    for (const auto& c : cases) {
        Surface s = Pattern(c.w, c.h);
        Decoded d = Decode(EncodePng(s, c.format));
        ASSERT_TRUE(d.ok) << c.w << "x" << c.h << ": " << d.error;
        EXPECT_EQ(d.colour_type, c.colour_type);
        // The exact list also pins the order and a single IDAT, so a writer that split its image
        // data would fail here although the decoder accepts it.
        EXPECT_EQ(d.chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
        EXPECT_TRUE(d.pixels == s) << c.w << "x" << c.h;
        if (c.format == PngFormat::Rgba32) {
            EXPECT_EQ(d.alpha, std::vector<uint8_t>(static_cast<size_t>(c.w) * c.h, 0xFF)) << "not opaque";
        }
    }
    // A surface without pixels has no PNG form; the encoder answers with an empty vector.
    EXPECT_TRUE(EncodePng(Surface()).empty());
}

TEST(PngWriterTest, AlphaIsEachPixelsOwn) {
    Surface s = Pattern(7, 3);
    std::vector<uint8_t> alpha(7 * 3);
    // Every third pixel is fully transparent, the others run 11, 22, 44, 55 up to 220 at index 20,
    // all within a byte. Comparing the colours as well shows that those under zero alpha are kept
    // and not multiplied away.
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = static_cast<uint8_t>(i % 3 == 0 ? 0 : i * 11);
    Decoded d = Decode(EncodePngWithAlpha(s, alpha));
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.colour_type, 6);
    EXPECT_TRUE(d.pixels == s);
    EXPECT_EQ(d.alpha, alpha);
    // A 7x3 surface needs 21 alpha bytes; 20 must be refused with an empty result.
    EXPECT_TRUE(EncodePngWithAlpha(s, std::vector<uint8_t>(20, 0xFF)).empty()) << "an alpha of the wrong size";
}

TEST(PngWriterTest, CrcMatchesZlib) {
    const std::string text = "IEND and some more bytes";
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    EXPECT_EQ(PngCrc(bytes, text.size()), crc32(0, bytes, static_cast<uInt>(text.size())));
    EXPECT_EQ(PngCrc(bytes, 0), 0u);
}

TEST(PngWriterTest, WritesAFileAndReportsFailure) {
    const char* tmp = std::getenv("TMPDIR");
    // The process id keeps test processes running at the same time from sharing one file.
    std::string path = std::string(tmp ? tmp : "/tmp") + "/perchlin_png_writer_test_" + std::to_string(::getpid()) + ".png";
    Surface s = Pattern(20, 10);
    std::string error;
    ASSERT_TRUE(WritePng(path, s, error)) << error;
    EXPECT_TRUE(testing::DecodeFile(path).pixels == s);
    std::remove(path.c_str());

    std::string bad = "/nonexistent-dir/shot.png";
    EXPECT_FALSE(WritePng(bad, s, error));
    // The message must contain the path, so that a user can tell which file failed.
    EXPECT_NE(error.find(bad), std::string::npos);
    EXPECT_FALSE(std::ifstream(bad + ".part").good());
}

}  // namespace
}  // namespace platform
