// PNG writing: signature, IHDR, one IDAT of filtered rows deflated by zlib, IEND.
#include "png_writer.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <fstream>

namespace platform {

namespace {

// The table is built once, on the first call. Entry n is what byte n leaves after eight shift
// steps, so PngCrc can take a whole byte per lookup. For n = 128, seven plain shifts give 1 and
// the eighth step gives 0xEDB88320.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Most significant byte first, the order PNG needs whatever the host's own: 640 becomes 00 00 02
// 80.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts `data` alone, while the CRC covers type and data but not the length, so
// `start` is taken after the length is written. Empty data still gives a valid chunk, as IEND
// needs.
void Chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, PngCrc(out.data() + start, out.size() - start));
}

// The PNG of `pixels` as RGB, or as RGBA with each pixel's alpha from `alpha` (255 when null).
std::vector<uint8_t> Encode(const Surface& pixels, int channels, const std::vector<uint8_t>* alpha) {
    if (pixels.Empty()) return {};
    const int w = pixels.Width(), h = pixels.Height();
    // The row loop indexes `alpha` by y * w + x with no further check, so a shorter vector must be
    // refused here.
    if (alpha && alpha->size() != static_cast<size_t>(w) * h) return {};

    // Each row: the filter type (1, Sub: each byte less the same channel of the pixel to its left,
    // which shrinks flat areas of screenshots well) and the row's bytes.
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(h) * (1 + static_cast<size_t>(w) * channels));
    std::vector<uint8_t> row(static_cast<size_t>(w) * channels);
    for (int y = 0; y < h; ++y) {
        const Pixel* src = pixels.Row(y);
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &row[static_cast<size_t>(x) * channels];
            p[0] = static_cast<uint8_t>(src[x] >> 16);
            p[1] = static_cast<uint8_t>(src[x] >> 8);
            p[2] = static_cast<uint8_t>(src[x]);
            if (channels == 4) p[3] = alpha ? (*alpha)[static_cast<size_t>(y) * w + x] : 0xFF;
        }
        raw.push_back(1);
        // Differences come from the unfiltered `row` and wrap modulo 256: 5 after 10 is stored as
        // 251. The first pixel has no left neighbour, so its bytes are stored unchanged.
        for (size_t i = 0; i < row.size(); ++i)
            raw.push_back(static_cast<uint8_t>(row[i] - (i >= static_cast<size_t>(channels) ? row[i - channels] : 0)));
    }

    // compressBound gives the worst-case size, so the buffer cannot be too small. compress2 then
    // overwrites `packed_size` with the length really used, to which `packed` is cut.
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return {};
    packed.resize(packed_size);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    Put32(ihdr, static_cast<uint32_t>(w));
    Put32(ihdr, static_cast<uint32_t>(h));
    ihdr.push_back(8);                          // bits per channel
    ihdr.push_back(channels == 4 ? 6 : 2);      // truecolour with or without alpha
    ihdr.push_back(0);                          // deflate
    ihdr.push_back(0);                          // adaptive filtering
    ihdr.push_back(0);                          // not interlaced
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
}

}  // namespace

// Inverting on entry and on exit lets a result be passed back as `crc` to continue over the next
// block, as if both blocks were one.
uint32_t PngCrc(const uint8_t* data, size_t size, uint32_t crc) {
    const auto& table = CrcTable();
    uint32_t c = crc ^ 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::vector<uint8_t> EncodePng(const Surface& pixels, PngFormat format) {
    return Encode(pixels, format == PngFormat::Rgba32 ? 4 : 3, nullptr);
}

std::vector<uint8_t> EncodePngWithAlpha(const Surface& pixels, const std::vector<uint8_t>& alpha) {
    return Encode(pixels, 4, &alpha);
}

bool WritePng(const std::string& path, const Surface& pixels, std::string& error, PngFormat format) {
    return WritePngBytes(path, EncodePng(pixels, format), error);
}

bool WritePngBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    if (bytes.empty()) {
        error = path + ": nothing to write (the picture is empty)";
        return false;
    }
    // The temporary name is in the same directory as `path`, which keeps the rename within one
    // file system.
    std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing before the test flushes buffered bytes, so this one check catches a failed open,
        // write or final flush.
        out.close();
        if (!out) {
            std::remove(temp.c_str());
            error = path + ": cannot write the file";
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        error = path + ": cannot replace the file";
        return false;
    }
    return true;
}

}  // namespace platform
