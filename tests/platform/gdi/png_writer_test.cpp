// Tests of PNG writing: the file decodes (chunk CRCs checked with zlib's, image data inflated and
// unfiltered) to exactly the surface's pixels, and a failed write leaves no file behind.
#include "png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace platform {
namespace {

uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

int Paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

struct Decoded {
    bool ok = false;
    std::string error;
    int width = 0, height = 0, colour_type = -1;
    std::vector<std::string> chunks;
    Surface pixels;
};

// A small independent PNG reader for 8-bit truecolour images.
Decoded Decode(const std::vector<uint8_t>& png) {
    Decoded d;
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || !std::equal(signature, signature + 8, png.begin())) {
        d.error = "signature";
        return d;
    }
    std::vector<uint8_t> idat;
    size_t at = 8;
    while (at + 12 <= png.size()) {
        uint32_t length = Get32(png, at);
        if (at + 12 + length > png.size()) {
            d.error = "chunk overruns";
            return d;
        }
        std::string type(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
        uLong crc = crc32(0, png.data() + at + 4, 4 + length);
        if (crc != Get32(png, at + 8 + length)) {
            d.error = "bad CRC in " + type;
            return d;
        }
        const uint8_t* data = png.data() + at + 8;
        d.chunks.push_back(type);
        if (type == "IHDR") {
            std::vector<uint8_t> h(data, data + length);
            d.width = static_cast<int>(Get32(h, 0));
            d.height = static_cast<int>(Get32(h, 4));
            if (h[8] != 8 || h[10] != 0 || h[11] != 0 || h[12] != 0) {
                d.error = "unexpected IHDR";
                return d;
            }
            d.colour_type = h[9];
        } else if (type == "IDAT") {
            idat.insert(idat.end(), data, data + length);
        }
        at += 12 + length;
    }
    if (at != png.size()) {
        d.error = "trailing bytes";
        return d;
    }
    int channels = d.colour_type == 6 ? 4 : 3;
    size_t stride = static_cast<size_t>(d.width) * channels;
    std::vector<uint8_t> raw((stride + 1) * d.height);
    uLongf raw_size = raw.size();
    if (uncompress(raw.data(), &raw_size, idat.data(), idat.size()) != Z_OK || raw_size != raw.size()) {
        d.error = "image data does not inflate to the right size";
        return d;
    }
    d.pixels = Surface(d.width, d.height);
    std::vector<uint8_t> previous(stride, 0), row(stride);
    for (int y = 0; y < d.height; ++y) {
        const uint8_t* line = raw.data() + y * (stride + 1);
        int filter = line[0];
        for (size_t i = 0; i < stride; ++i) {
            int a = i >= static_cast<size_t>(channels) ? row[i - channels] : 0;
            int b = previous[i];
            int c = i >= static_cast<size_t>(channels) ? previous[i - channels] : 0;
            int predictor = filter == 0 ? 0 : filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : Paeth(a, b, c);
            row[i] = static_cast<uint8_t>(line[1 + i] + predictor);
        }
        if (filter > 4) {
            d.error = "bad filter";
            return d;
        }
        for (int x = 0; x < d.width; ++x) {
            const uint8_t* p = &row[static_cast<size_t>(x) * channels];
            if (channels == 4 && p[3] != 0xFF) {
                d.error = "a pixel is not opaque";
                return d;
            }
            d.pixels.Set(x, y, (Pixel{p[0]} << 16) | (Pixel{p[1]} << 8) | p[2]);
        }
        previous = row;
    }
    d.ok = true;
    return d;
}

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
    const Case cases[] = {
        {1, 1, PngFormat::Rgb24, 2}, {3, 2, PngFormat::Rgb24, 2}, {17, 5, PngFormat::Rgb24, 2},
        {640, 3, PngFormat::Rgb24, 2}, {1, 1, PngFormat::Rgba32, 6}, {9, 4, PngFormat::Rgba32, 6},
    };
    for (const auto& c : cases) {
        Surface s = Pattern(c.w, c.h);
        Decoded d = Decode(EncodePng(s, c.format));
        ASSERT_TRUE(d.ok) << c.w << "x" << c.h << ": " << d.error;
        EXPECT_EQ(d.colour_type, c.colour_type);
        EXPECT_EQ(d.chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
        EXPECT_TRUE(d.pixels == s) << c.w << "x" << c.h;
    }
    EXPECT_TRUE(EncodePng(Surface()).empty());
}

TEST(PngWriterTest, CrcMatchesZlib) {
    const std::string text = "IEND and some more bytes";
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    EXPECT_EQ(PngCrc(bytes, text.size()), crc32(0, bytes, static_cast<uInt>(text.size())));
    EXPECT_EQ(PngCrc(bytes, 0), 0u);
}

TEST(PngWriterTest, WritesAFileAndReportsFailure) {
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp ? tmp : "/tmp") + "/perchlin_png_writer_test_" + std::to_string(::getpid()) + ".png";
    Surface s = Pattern(20, 10);
    std::string error;
    ASSERT_TRUE(WritePng(path, s, error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(Decode(bytes).pixels == s);
    std::remove(path.c_str());

    std::string bad = "/nonexistent-dir/shot.png";
    EXPECT_FALSE(WritePng(bad, s, error));
    EXPECT_NE(error.find(bad), std::string::npos);
    EXPECT_FALSE(std::ifstream(bad + ".part").good());
}

}  // namespace
}  // namespace platform
