// A small independent PNG reader for the tests: 8-bit truecolour images, chunk CRCs checked with
// zlib's, image data inflated and unfiltered (all five filter types).
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/surface.h"

namespace platform::testing {

// Reads a big-endian 32-bit value, so bytes 00 00 01 02 give 258. It does no bounds check: the
// caller must know that four bytes exist at the offset.
inline uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// Picks whichever neighbour is nearest to a + b - c. The order of the tests settles ties: left,
// then above, then upper left, as the PNG filter requires. With a=10, b=20, c=15 the estimate is
// 15, the distances are 5, 5 and 0, and c is returned.
inline int Paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// ok turns true only after the last row is decoded. On failure error names the step that stopped,
// and fields filled before it keep their values.
struct Decoded {
    bool ok = false;
    std::string error;
    int width = 0, height = 0, colour_type = -1;
    std::vector<std::string> chunks;
    Surface pixels;
    std::vector<uint8_t> alpha;  // one byte a pixel for an RGBA image, else empty
};

inline Decoded Decode(const std::vector<uint8_t>& png) {
    Decoded d;
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || !std::equal(signature, signature + 8, png.begin())) {
        d.error = "signature";
        return d;
    }
    std::vector<uint8_t> idat;
    size_t at = 8;
    // Twelve bytes is the smallest chunk: length, type and CRC at four bytes each, with no data.
    while (at + 12 <= png.size()) {
        uint32_t length = Get32(png, at);
        if (at + 12 + length > png.size()) {
            d.error = "chunk overruns";
            return d;
        }
        std::string type(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
        // The CRC covers the type and the data but not the length field, hence the start at + 4
        // and the size 4 + length.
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
            // Only 8-bit samples without interlacing pass, so the code below can treat one byte as
            // one channel and take rows in order.
            if (h[8] != 8 || h[10] != 0 || h[11] != 0 || h[12] != 0) {
                d.error = "unexpected IHDR";
                return d;
            }
            d.colour_type = h[9];
        } else if (type == "IDAT") {
            // The chunks' data form one zlib stream that may be split anywhere, so it is joined
            // before inflating.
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
    // A filter byte precedes each row: a 3x2 RGB image has a stride of 9 and inflates to 20 bytes.
    std::vector<uint8_t> raw((stride + 1) * d.height);
    uLongf raw_size = raw.size();
    // raw_size goes in as the capacity and comes back as the bytes written, so the second test
    // catches a stream that is too short.
    if (uncompress(raw.data(), &raw_size, idat.data(), idat.size()) != Z_OK || raw_size != raw.size()) {
        d.error = "image data does not inflate to the right size";
        return d;
    }
    d.pixels = Surface(d.width, d.height);
    if (channels == 4) d.alpha.resize(static_cast<size_t>(d.width) * d.height);
    // The row above the first one counts as zeros.
    std::vector<uint8_t> previous(stride, 0), row(stride);
    for (int y = 0; y < d.height; ++y) {
        const uint8_t* line = raw.data() + y * (stride + 1);
        int filter = line[0];
        for (size_t i = 0; i < stride; ++i) {
            int a = i >= static_cast<size_t>(channels) ? row[i - channels] : 0;
            int b = previous[i];
            int c = i >= static_cast<size_t>(channels) ? previous[i - channels] : 0;
            // The average is taken in int, so 200 and 100 give 150 without wrapping at a byte. A
            // filter number above 4 also lands in the Paeth branch, but the check after the loop
            // rejects it before the row reaches the surface.
            int predictor = filter == 0 ? 0 : filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : Paeth(a, b, c);
            // The cast keeps the sum modulo 256, as PNG filtering defines it: 250 + 10 becomes 4.
            row[i] = static_cast<uint8_t>(line[1 + i] + predictor);
        }
        if (filter > 4) {
            d.error = "bad filter";
            return d;
        }
        for (int x = 0; x < d.width; ++x) {
            const uint8_t* p = &row[static_cast<size_t>(x) * channels];
            if (channels == 4) d.alpha[static_cast<size_t>(y) * d.width + x] = p[3];
            d.pixels.Set(x, y, (Pixel{p[0]} << 16) | (Pixel{p[1]} << 8) | p[2]);
        }
        previous = row;
    }
    d.ok = true;
    return d;
}

inline Decoded DecodeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Decoded d;
        d.error = "cannot open " + path;
        return d;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes);
}

}  // namespace platform::testing
