// Resources: reading and writing .ico files.
// Layout: a 6-byte directory header (0, type 1, count), 16-byte entries (width, height, colours,
// 0, planes, bits, size, offset), and per image a BITMAPINFOHEADER (40 bytes), the palette (BGRX
// quads), the colour rows and the 1-bit mask rows, both bottom-up with rows padded to 4 bytes.
// The header's height counts both bitmaps, so it is twice the icon's.
#include "resources/image/icon_file.h"

#include <string>

#include "resources/image/icon_art.h"

namespace platform::icons {

namespace {

constexpr size_t kDirHeaderSize = 6;
constexpr size_t kDirEntrySize = 16;
constexpr size_t kInfoHeaderSize = 40;

// Little-endian reads without a bounds check: the caller must know that the bytes from `at` on
// exist. Bytes 20 00 (hex) give 32.
uint32_t Get16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    // The top byte is widened to unsigned before the shift, because a value of 0x80 or more would
    // otherwise be shifted into the sign bit of an int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
// Low half first, which with Put16's low byte first gives little-endian order: 744 (0x2E8) is
// written as E8 02 00 00.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// Rounds the row's bits up to whole 32-bit words and returns bytes. For width 32: 4 bits give (128
// + 31) / 32 = 4 words, so 16 bytes; 1 bit gives 4 bytes.
size_t RowBytes(int width, int bits) { return ((static_cast<size_t>(width) * bits + 31) / 32) * 4; }

struct Entry {
    int width, height;
    uint32_t size, offset;
};

// Decodes one image of the directory; nullopt with `error` set when it is not a usable one.
std::optional<IconImage> DecodeImage(const std::vector<uint8_t>& bytes, const Entry& e, int& bits,
                                     IconError& error) {
    // The offset is compared first so that the subtraction cannot wrap around. Adding offset and
    // size as 32-bit numbers instead could overflow and let a huge offset pass.
    if (e.offset > bytes.size() || e.size > bytes.size() - e.offset) {
        error.message = "an image lies beyond the end of the file";
        return std::nullopt;
    }
    const size_t base = e.offset;
    const size_t end = base + e.size;
    // The PNG signature is looked for before the bitmap header is read, since such an image has no
    // bitmap header and would otherwise be reported with a misleading header fault.
    if (e.size >= 8 && bytes[base] == 0x89 && bytes[base + 1] == 'P' && bytes[base + 2] == 'N' &&
        bytes[base + 3] == 'G') {
        error.message = "PNG-compressed icon images are not supported";
        return std::nullopt;
    }
    // The fixed fields read below reach at most byte 35 of the image, so this one test covers them
    // all.
    if (e.size < kInfoHeaderSize) {
        error.message = "an image is too short for its bitmap header";
        return std::nullopt;
    }
    uint32_t header_size = Get32(bytes, base);
    int32_t width = static_cast<int32_t>(Get32(bytes, base + 4));
    int32_t height2 = static_cast<int32_t>(Get32(bytes, base + 8));
    uint32_t planes = Get16(bytes, base + 12);
    // Handed back to the caller, which ranks images by it. It is set even when a later check
    // fails, so it means something only together with a returned image.
    bits = static_cast<int>(Get16(bytes, base + 14));
    uint32_t compression = Get32(bytes, base + 16);
    uint32_t colors_used = Get32(bytes, base + 32);
    // A header longer than 40 bytes is accepted; its extra fields are ignored and the palette is
    // taken to start after the stated size.
    if (header_size < kInfoHeaderSize || header_size > e.size) {
        error.message = "an image has a bad bitmap header size";
        return std::nullopt;
    }
    // A 32 x 32 icon must state a height of 64 here. The comparison also turns away negative
    // (top-down) heights, and it ties the sizes used below to the directory's values of at most
    // 256.
    if (width != e.width || height2 != 2 * e.height || planes != 1) {
        error.message = "an image's bitmap header does not match its directory entry";
        return std::nullopt;
    }
    if (compression != 0) {
        error.message = "compressed icon bitmaps are not supported";
        return std::nullopt;
    }
    if (bits != 1 && bits != 4 && bits != 8) {
        error.message = std::to_string(bits) + "-bit icon images are not supported (16 colours are)";
        return std::nullopt;
    }
    uint32_t max_colors = 1u << bits;
    // Zero means a full palette for the depth: 2, 16 or 256 entries. A smaller count shortens the
    // palette and moves both bitmaps forward.
    uint32_t palette_count = colors_used == 0 ? max_colors : colors_used;
    if (palette_count > max_colors) {
        error.message = "an image's palette is larger than its colour depth allows";
        return std::nullopt;
    }
    // For a plain 32 x 32, 4-bit image, counted from base: palette at 40, colour rows at 40 + 64 =
    // 104, mask rows at 104 + 16 * 32 = 616, and the end at 616 + 4 * 32 = 744.
    const size_t palette_at = base + header_size;
    const size_t xor_at = palette_at + palette_count * 4;
    const size_t xor_row = RowBytes(e.width, bits);
    const size_t and_row = RowBytes(e.width, 1);
    const size_t and_at = xor_at + xor_row * e.height;
    // The mask is the last part, so if it fits, the palette and colour rows before it fit as well.
    // The unchecked indexing from here on depends on this test.
    if (and_at + and_row * e.height > end) {
        error.message = "an image is shorter than its bitmaps";
        return std::nullopt;
    }

    std::vector<Pixel> palette(palette_count);
    for (uint32_t i = 0; i < palette_count; ++i) {
        size_t q = palette_at + i * 4;
        // Stored as blue, green, red and an unused byte; 00 00 80 00 becomes 0x800000.
        palette[i] = (bytes[q + 2] << 16) | (bytes[q + 1] << 8) | bytes[q];
    }

    IconImage image;
    image.width = e.width;
    image.height = e.height;
    image.color.assign(static_cast<size_t>(e.width) * e.height, 0);
    image.mask.assign(static_cast<size_t>(e.width) * e.height, 0);
    for (int y = 0; y < e.height; ++y) {
        const size_t src_row = static_cast<size_t>(e.height - 1 - y);  // rows are stored bottom-up
        const uint8_t* colors = &bytes[xor_at + src_row * xor_row];
        const uint8_t* masks = &bytes[and_at + src_row * and_row];
        for (int x = 0; x < e.width; ++x) {
            size_t at = static_cast<size_t>(y) * e.width + x;
            // The leftmost pixel is the highest bit. For x = 10 this tests byte 1 with 0x80 >> 2 =
            // 0x20.
            if (masks[x / 8] & (0x80 >> (x % 8))) {
                image.mask[at] = 1;
                continue;
            }
            uint32_t index;
            // In 4-bit rows the left pixel of a pair is the high half: x = 4 takes the high half
            // of byte 2, x = 5 the low half. In 1-bit rows x = 10 is bit 5 of byte 1.
            if (bits == 8) index = colors[x];
            else if (bits == 4) index = (x % 2 == 0) ? colors[x / 2] >> 4 : colors[x / 2] & 0x0F;
            else index = (colors[x / 8] >> (7 - x % 8)) & 1;
            // Needed because a palette may hold fewer colours than the depth can name. Transparent
            // pixels have already been passed over, so their index does not matter.
            if (index >= palette_count) {
                error.message = "a pixel names colour " + std::to_string(index) + " of a " +
                                std::to_string(palette_count) + "-colour palette";
                return std::nullopt;
            }
            image.color[at] = palette[index];
        }
    }
    return image;
}

}  // namespace

std::optional<IconImage> ReadIcoFile(const std::vector<uint8_t>& bytes, IconError& error) {
    error = {};
    // The size test comes first, as Get16 does not check its range.
    if (bytes.size() < kDirHeaderSize || Get16(bytes, 0) != 0 || Get16(bytes, 2) != 1) {
        error.message = "not an icon file";
        return std::nullopt;
    }
    size_t count = Get16(bytes, 4);
    if (count == 0) {
        error.message = "the icon file holds no image";
        return std::nullopt;
    }
    if (bytes.size() < kDirHeaderSize + count * kDirEntrySize) {
        error.message = "the icon directory is cut short";
        return std::nullopt;
    }

    // The 32 x 32 image with the most colours up to 16; an unusable one is skipped while another
    // can be had, and its fault is reported when none can.
    std::optional<IconImage> best;
    int best_bits = 0;
    IconError first_fault;
    for (size_t i = 0; i < count; ++i) {
        size_t at = kDirHeaderSize + i * kDirEntrySize;
        // The directory has one byte for each side, and 0 in it stands for 256.
        Entry e{bytes[at] == 0 ? 256 : bytes[at], bytes[at + 1] == 0 ? 256 : bytes[at + 1],
                Get32(bytes, at + 8), Get32(bytes, at + 12)};
        // Other sizes are passed over without recording a fault, so a file with only those ends in
        // the "no 32 x 32 image" message.
        if (e.width != kIconSize || e.height != kIconSize) continue;
        IconError fault;
        int bits = 0;
        std::optional<IconImage> image = DecodeImage(bytes, e, bits, fault);
        if (!image) {
            if (first_fault.message.empty()) first_fault = fault;
            continue;
        }
        // Order of preference is 4 bits, then 8, then 1. With depths 8, 4, 4 the second image
        // wins: it outranks the first, and the third only ties, which does not replace it.
        auto rank = [](int b) { return b == 4 ? 3 : b == 8 ? 2 : 1; };
        if (!best || rank(bits) > rank(best_bits)) {
            best = std::move(image);
            best_bits = bits;
        }
    }
    // When an image was found, `error` stays empty even if other images in the file failed to
    // decode.
    if (!best) {
        error = first_fault.message.empty() ? IconError{0, "the icon file has no 32 x 32 image"}
                                            : first_fault;
    }
    return best;
}

std::optional<std::vector<uint8_t>> WriteIcoFile(const IconImage& image, IconError& error) {
    error = {};
    const size_t pixels = static_cast<size_t>(kIconSize) * kIconSize;
    if (image.width != kIconSize || image.height != kIconSize || image.color.size() != pixels ||
        image.mask.size() != pixels) {
        error.message = "only 32 x 32 pictures can be written";
        return std::nullopt;
    }
    const size_t xor_row = RowBytes(kIconSize, 4);
    const size_t and_row = RowBytes(kIconSize, 1);
    // 40 + 64 + (16 + 4) * 32 = 744 bytes, the same span DecodeImage works out for its bounds.
    const uint32_t image_size =
        kInfoHeaderSize + kPaletteSize * 4 + (xor_row + and_row) * kIconSize;

    std::vector<uint8_t> out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, 1);
    out.push_back(kIconSize);
    out.push_back(kIconSize);
    out.push_back(kPaletteSize);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, image_size);
    // With a single entry, the image starts right after the directory, at 6 + 16 = 22.
    Put32(out, kDirHeaderSize + kDirEntrySize);

    Put32(out, kInfoHeaderSize);
    Put32(out, kIconSize);
    // Twice the icon's height, for colour and mask bitmap together; DecodeImage rejects anything
    // else.
    Put32(out, 2 * kIconSize);
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0);
    Put32(out, (xor_row + and_row) * kIconSize);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, kPaletteSize);
    Put32(out, 0);
    for (Pixel p : kVgaPalette) {
        out.push_back(p & 0xFF);
        out.push_back((p >> 8) & 0xFF);
        out.push_back((p >> 16) & 0xFF);
        out.push_back(0);
    }
    for (int y = kIconSize - 1; y >= 0; --y) {
        for (int x = 0; x < kIconSize; x += 2) {
            uint8_t pair = 0;
            for (int k = 0; k < 2; ++k) {
                size_t at = static_cast<size_t>(y) * kIconSize + x + k;
                // A transparent pixel is written as index 0, black, without looking at its colour,
                // so that colour need not be in the palette. Black under a set mask bit leaves the
                // background as it is, where another colour would invert it.
                int index = 0;
                if (!image.mask[at]) {
                    std::optional<int> found = PaletteIndexOfPixel(image.color[at]);
                    if (!found) {
                        error.message = "pixel (" + std::to_string(x + k) + ", " + std::to_string(y) +
                                        ") is not a colour of the 16-colour palette";
                        return std::nullopt;
                    }
                    index = *found;
                }
                // The left pixel goes into the high half: indices 9 and 15 make 0x9F. A row is 16
                // such bytes, already a multiple of 4, so no padding is written.
                pair = static_cast<uint8_t>(pair | (k == 0 ? index << 4 : index));
            }
            out.push_back(pair);
        }
    }
    for (int y = kIconSize - 1; y >= 0; --y) {
        for (size_t b = 0; b < and_row; ++b) {
            uint8_t bits = 0;
            // This works without a width test because 32 pixels fill the 4-byte mask row exactly:
            // b * 8 + k runs from 0 to 31.
            for (int k = 0; k < 8; ++k)
                if (image.mask[static_cast<size_t>(y) * kIconSize + b * 8 + k]) bits |= 0x80 >> k;
            out.push_back(bits);
        }
    }
    return out;
}

}  // namespace platform::icons
