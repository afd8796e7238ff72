// Test helper: builds .ico files byte by byte (BMP-in-ICO), so the reader is checked against files
// made independently of the platform's own writer, including faulty ones.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace resources_test {

// Describes one image. Nothing is checked for consistency, so a test can ask for a faulty file by
// setting fields that contradict each other.
struct IcoImage {
    int width = 32;
    int height = 32;
    int bits = 4;
    std::vector<uint32_t> palette;                 // 0x00RRGGBB
    // Left empty, every pixel gets index 0. The result must fit the bit depth, or at 4 bits it
    // would spill into the neighbouring pixel.
    std::function<int(int x, int y)> index;        // palette index at (x, y), y = 0 the top row
    std::function<bool(int x, int y)> transparent;  // mask bit at (x, y)
    // Goes into the header only. The pixel rows are written uncompressed whatever it says.
    uint32_t compression = 0;
    // Also just a header field, independent of how many palette entries are written.
    uint32_t colors_used = 0;
};

// Low byte first, as the format wants: 0x1234 becomes 34 12.
inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// Lays out one image in the order a reader expects: the 40-byte header, the palette, the colour
// rows and the mask rows.
inline std::vector<uint8_t> ImageBytes(const IcoImage& im) {
    std::vector<uint8_t> b;
    Put32(b, 40);
    Put32(b, im.width);
    // The header counts colour rows and mask rows together, so a picture 32 high says 64.
    Put32(b, im.height * 2);
    Put16(b, 1);
    Put16(b, im.bits);
    Put32(b, im.compression);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, im.colors_used);
    Put32(b, 0);
    // Palette entries are stored as blue, green, red and a zero byte, the reverse of 0x00RRGGBB.
    for (uint32_t c : im.palette) {
        b.push_back(c & 0xFF);
        b.push_back((c >> 8) & 0xFF);
        b.push_back((c >> 16) & 0xFF);
        b.push_back(0);
    }
    // Rows are padded to whole 4-byte units: 32 pixels at 4 bits take 16 bytes, and the mask of a
    // 16-pixel row takes 4 although 2 would hold it.
    const int xor_row = ((im.width * im.bits + 31) / 32) * 4;
    const int and_row = ((im.width + 31) / 32) * 4;
    for (int y = im.height - 1; y >= 0; --y) {  // bottom-up
        std::vector<uint8_t> row(xor_row, 0);
        for (int x = 0; x < im.width; ++x) {
            int i = im.index ? im.index(x, y) : 0;
            // At 4 bits the even pixel takes the high half of the byte, and at 1 bit the leftmost
            // pixel is the highest bit. Other depths, such as 24, get rows of the right length
            // filled with zeros.
            if (im.bits == 4) row[x / 2] |= static_cast<uint8_t>(x % 2 == 0 ? i << 4 : i);
            else if (im.bits == 8) row[x] = static_cast<uint8_t>(i);
            else if (im.bits == 1 && i) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    for (int y = im.height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(and_row, 0);
        for (int x = 0; x < im.width; ++x)
            if (im.transparent && im.transparent(x, y)) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

inline std::vector<uint8_t> BuildIco(const std::vector<IcoImage>& images) {
    std::vector<uint8_t> b;
    Put16(b, 0);
    Put16(b, 1);
    Put16(b, static_cast<uint32_t>(images.size()));
    std::vector<std::vector<uint8_t>> bodies;
    for (const IcoImage& im : images) bodies.push_back(ImageBytes(im));
    // The first image follows the 6-byte file header and one 16-byte entry per image: at 22 for
    // one image, at 54 for three. Each further offset adds the size of the image before it, so the
    // bodies must be appended in the same order as their entries.
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        b.push_back(static_cast<uint8_t>(images[i].width));
        b.push_back(static_cast<uint8_t>(images[i].height));
        b.push_back(images[i].bits == 4 ? 16 : 0);
        b.push_back(0);
        Put16(b, 1);
        Put16(b, images[i].bits);
        Put32(b, static_cast<uint32_t>(bodies[i].size()));
        Put32(b, offset);
        offset += static_cast<uint32_t>(bodies[i].size());
    }
    for (const auto& body : bodies) b.insert(b.end(), body.begin(), body.end());
    return b;
}

// The 16 colours in the order icons use them.
inline std::vector<uint32_t> VgaPalette() {
    return {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
            0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
}

}  // namespace resources_test
