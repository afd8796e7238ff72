// End-to-end tests: reading and writing the image files the scripts compare.
#include "image_file.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// PNG stores its numbers most significant byte first, so 00 00 01 00 gives 256. The casts come
// before the shifts because a byte of 0x80 or more moved up 24 bits would not fit a signed int.
uint32_t Be32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Picks whichever of left (a), above (b) and upper left (c) lies nearest to a + b - c. Ties must
// favour a, then b, as the encoder did, or the rest of the image decodes wrongly. With 10, 20, 15
// the estimate is 15, so c is returned.
int Paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

bool ReadPng(const std::vector<unsigned char>& file, Image& out, std::string& error) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The comma form used for failures here sets the message and returns false in one statement.
    if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) return error = "not a PNG", false;
    uint32_t width = 0, height = 0;
    int colour = -1;
    std::vector<unsigned char> data, palette;
    // A chunk is length, type, body and checksum: 12 bytes besides the body. Chunk types not named
    // below are stepped over.
    for (size_t at = 8; at + 12 <= file.size();) {
        uint32_t length = Be32(&file[at]);
        if (at + 12 + length > file.size()) return error = "truncated PNG", false;
        std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        const unsigned char* body = &file[at + 8];
        if (type == "IHDR") {
            width = Be32(body);
            height = Be32(body + 4);
            colour = body[9];
            if (body[8] != 8 || body[12] != 0 || (colour != 2 && colour != 3 && colour != 6))
                return error = "unsupported PNG (only 8-bit RGB, RGBA or palette, not interlaced)", false;
        } else if (type == "PLTE") {
            palette.assign(body, body + length);
        } else if (type == "IDAT") {
            // The IDAT bodies are pieces of one zlib stream, so they are joined before inflating.
            data.insert(data.end(), body, body + length);
        }
        at += 12 + length;
    }
    // A colour still at -1 means that no IHDR was met. The size limit also bounds the buffers
    // allocated below.
    if (colour < 0 || width == 0 || height == 0 || width > 16384 || height > 16384) return error = "bad PNG header", false;
    const size_t bpp = colour == 2 ? 3 : colour == 6 ? 4 : 1;
    const size_t stride = width * bpp;
    // Each row has one filter byte in front: a 2x3 RGB image needs (6 + 1) * 3 = 21 bytes.
    std::vector<unsigned char> raw((stride + 1) * height);
    uLongf raw_size = raw.size();
    // raw_size goes in as the room available and comes back as the bytes produced, so short data
    // is refused too.
    if (uncompress(raw.data(), &raw_size, data.data(), data.size()) != Z_OK || raw_size != raw.size())
        return error = "PNG data does not inflate to its size", false;
    // The row above the first one counts as zeros.
    std::vector<unsigned char> previous(stride, 0), row(stride);
    out = Image{static_cast<int>(width), static_cast<int>(height), std::vector<uint32_t>(size_t{width} * height)};
    for (uint32_t y = 0; y < height; ++y) {
        const unsigned char* line = &raw[y * (stride + 1)];
        int filter = line[0];
        for (size_t i = 0; i < stride; ++i) {
            // Neighbours are bytes already decoded, one whole pixel back rather than one byte;
            // left of the row's start they are 0.
            int a = i >= bpp ? row[i - bpp] : 0, b = previous[i], c = i >= bpp ? previous[i - bpp] : 0;
            int predictor = filter == 0 ? 0 : filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : Paeth(a, b, c);
            if (filter > 4) return error = "bad PNG filter", false;
            // The sum wraps at 256: 200 + 100 gives 44.
            row[i] = static_cast<unsigned char>(line[1 + i] + predictor);
        }
        for (uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = &row[x * bpp];
            if (colour == 3) {
                // Entry 5 uses palette bytes 15 to 17, so at least 18 are needed; without a PLTE
                // every index is refused.
                if (size_t{p[0]} * 3 + 2 >= palette.size()) return error = "PNG palette index out of range", false;
                p = &palette[size_t{p[0]} * 3];
            }
            // Alpha is dropped, not blended.
            out.pixels[size_t{y} * width + x] = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        }
        previous = row;
    }
    return true;
}

bool ReadPpm(const std::vector<unsigned char>& file, Image& out, std::string& error) {
    std::string text(file.begin(), file.end());
    int width = 0, height = 0, max = 0, offset = 0;
    if (std::sscanf(text.c_str(), "P6 %d %d %d%n", &width, &height, &max, &offset) != 3 || max != 255)
        return error = "not an 8-bit PPM", false;
    // %n gives the length up to the maximum value, and one whitespace byte follows it. For "P6\n2
    // 1\n255\n" the offset is 10 and pixels start at 11.
    size_t start = static_cast<size_t>(offset) + 1;
    if (width <= 0 || height <= 0 || file.size() < start + size_t(width) * height * 3) return error = "truncated PPM", false;
    out = Image{width, height, std::vector<uint32_t>(size_t(width) * height)};
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        const unsigned char* p = &file[start + i * 3];
        out.pixels[i] = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
    return true;
}

}  // namespace

bool WritePpm(const std::string& path, const Image& image) {
    std::ofstream f(path, std::ios::binary);
    f << "P6\n" << image.width << " " << image.height << "\n255\n";
    for (uint32_t p : image.pixels) {
        char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
        f.write(rgb, 3);
    }
    return static_cast<bool>(f);
}

bool ReadImage(const std::string& path, Image& out, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return error = "cannot read " + path, false;
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The content decides the format, not the file's name; an empty file ends as "not a PNG".
    if (file.size() >= 2 && file[0] == 'P' && file[1] == '6') return ReadPpm(file, out, error);
    return ReadPng(file, out, error);
}

std::string Difference(const Image& screen, const Image& expected) {
    if (screen.width != expected.width || screen.height != expected.height)
        return "sizes differ: screen " + std::to_string(screen.width) + "x" + std::to_string(screen.height) +
               ", expected " + std::to_string(expected.width) + "x" + std::to_string(expected.height);
    size_t count = 0, first = 0;
    // count++ runs only on a mismatch, so first keeps the earliest one. At width 4, index 6 is
    // reported as (2,1).
    for (size_t i = 0; i < screen.pixels.size(); ++i)
        if (screen.pixels[i] != expected.pixels[i] && count++ == 0) first = i;
    if (count == 0) return "";
    char text[160];
    std::snprintf(text, sizeof text, "%zu pixels differ; first at (%zu,%zu): screen %06x, expected %06x", count,
                  first % screen.width, first / screen.width, screen.pixels[first], expected.pixels[first]);
    return text;
}
