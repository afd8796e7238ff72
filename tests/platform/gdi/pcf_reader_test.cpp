// Tests of the PCF reader: glyph pictures read the same whatever byte order, bit order, row padding
// and scan unit the file uses; a real strike reads as it looks; damaged files are refused.
#include "pcf_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fonts {
namespace {

// One glyph and its expected picture. The rows must agree with the metrics: right - left
// characters in each, and ascent + descent of them. BuildPcf indexes a row by that width without
// checking its length.
struct TestGlyph {
    int code;
    int left, right, advance, ascent, descent;
    std::vector<std::string> rows;  // '#' ink
};

// Codes must stay between 0 and 'Z', the range of the encoding table built below; a glyph beyond
// it would be stored but never mapped.
const std::vector<TestGlyph> kGlyphs = {
    {'A', 0, 5, 6, 3, 1, {"..#..", ".#.#.", "#####", "#...#"}},
    {'W', -1, 10, 9, 2, 0, {"#...#...#..", ".#.#.#.#.#."}},  // wider than one byte, negative bearing
    {0, 0, 2, 3, 1, 0, {"#."}},
};

struct Format {
    bool byte_msb, bit_msb;
    int pad_index, unit_index;  // row padding 1 << pad_index bytes; scan unit 1 << unit_index bytes
};

// Collects bytes in the order chosen at construction. Format ignores that order, since a reader
// must decode the format word before it can know the order of the rest.
class Writer {
public:
    explicit Writer(bool msb) : msb_(msb) {}
    void U8(int v) { bytes.push_back(static_cast<uint8_t>(v)); }
    void U16(int v) {
        if (msb_) { U8(v >> 8); U8(v); } else { U8(v); U8(v >> 8); }
    }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<int>(v >> (msb_ ? 8 * (3 - i) : 8 * i)));
    }
    void Format(uint32_t f) {  // always least significant byte first
        for (int i = 0; i < 4; ++i) U8(static_cast<int>(f >> (8 * i)));
    }
    std::vector<uint8_t> bytes;

private:
    bool msb_;
};

// Mirrors the bits of a byte, so 0x20 becomes 0x04.
uint8_t Reverse(uint8_t b) {
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (b & (1 << i)) r |= static_cast<uint8_t>(0x80 >> i);
    return r;
}

// A complete font file: table of contents, accelerators, metrics, bitmaps, encodings.
std::vector<uint8_t> BuildPcf(const Format& f) {
    // The padding index takes bits 0 and 1, the byte order bit 2, the bit order bit 3 and the scan
    // unit index bits 4 and 5. Padding index 2, unit index 1 and both orders most significant
    // first give 2 + 4 + 8 + 16 = 30.
    uint32_t format = static_cast<uint32_t>(f.pad_index) | (f.byte_msb ? 4u : 0u) | (f.bit_msb ? 8u : 0u) |
                      (static_cast<uint32_t>(f.unit_index) << 4);
    int pad = 1 << f.pad_index, unit = 1 << f.unit_index;

    Writer accel(f.byte_msb);
    accel.Format(format);
    // Eight bytes of flags that stay zero here, followed by the font's ascent of 3 and descent of
    // 1, which the format test expects back.
    for (int i = 0; i < 8; ++i) accel.U8(0);
    accel.U32(3);
    accel.U32(1);

    Writer metrics(f.byte_msb);
    metrics.Format(format);
    metrics.U32(static_cast<uint32_t>(kGlyphs.size()));
    for (const auto& g : kGlyphs) {
        // Uncompressed metrics: six 16-bit values a glyph, the last being its attributes. A
        // bearing of -1 is written as 0xFFFF.
        for (int v : {g.left, g.right, g.advance, g.ascent, g.descent, 0}) metrics.U16(v);
    }

    Writer bitmaps(f.byte_msb);
    bitmaps.Format(format);
    bitmaps.U32(static_cast<uint32_t>(kGlyphs.size()));
    std::vector<uint8_t> data;
    std::vector<uint32_t> offsets;
    for (const auto& g : kGlyphs) {
        offsets.push_back(static_cast<uint32_t>(data.size()));
        int width = g.right - g.left;
        // Whole bytes for the row, rounded up to the padding. The 'W' is 11 pixels wide and needs
        // 2 bytes, which become 4 when rows are padded to 4.
        int stride = ((width + 7) / 8 + pad - 1) / pad * pad;
        for (const auto& row : g.rows) {
            std::vector<uint8_t> bytes(stride, 0);
            // The row is first drawn with its leftmost pixel in the top bit; the two steps after
            // this turn it into the stored order.
            for (int x = 0; x < width; ++x)
                if (row[x] == '#') bytes[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            if (!f.bit_msb)
                for (auto& b : bytes) b = Reverse(b);
            // When bit and byte order differ, the bytes within each scan unit are reversed. With a
            // stride of 4 and a unit of 2, bytes 0 and 1 change places, as do 2 and 3. Bytes that
            // do not fill a unit stay where they are.
            if (f.bit_msb != f.byte_msb && unit > 1)
                for (int b = 0; b + unit <= stride; b += unit)
                    for (int k = 0; k < unit / 2; ++k) std::swap(bytes[b + k], bytes[b + unit - 1 - k]);
            data.insert(data.end(), bytes.begin(), bytes.end());
        }
    }
    for (uint32_t o : offsets) bitmaps.U32(o);
    // The table has a size for each of the four paddings. Just the one in use is filled in, the
    // others being 0.
    for (int i = 0; i < 4; ++i) bitmaps.U32(i == f.pad_index ? static_cast<uint32_t>(data.size()) : 0);
    bitmaps.bytes.insert(bitmaps.bytes.end(), data.begin(), data.end());

    Writer encodings(f.byte_msb);
    encodings.Format(format);
    // First and last column, first and last row, then the default character. One row with columns
    // 0 to 90 makes 91 entries.
    for (int v : {0, int{'Z'}, 0, 0, 0}) encodings.U16(v);
    for (int c = 0; c <= 'Z'; ++c) {
        // 0xFFFF marks a code with no glyph, so the reader must end up with three glyphs and not
        // 91.
        int index = 0xFFFF;
        for (size_t i = 0; i < kGlyphs.size(); ++i)
            if (kGlyphs[i].code == c) index = static_cast<int>(i);
        encodings.U16(index);
    }

    struct Table {
        uint32_t type;
        const std::vector<uint8_t>* bytes;
    };
    std::vector<Table> tables = {{1 << 8, &accel.bytes}, {1 << 2, &metrics.bytes}, {1 << 3, &bitmaps.bytes}, {1 << 5, &encodings.bytes}};
    // The signature and table of contents are least significant byte first whatever order the
    // tables themselves use.
    Writer file(false);
    for (char c : std::string("\1fcp")) file.U8(c);
    file.U32(static_cast<uint32_t>(tables.size()));
    // The tables start after 8 bytes of header and 16 for each entry: with four tables, at 72.
    uint32_t offset = 8 + 16 * static_cast<uint32_t>(tables.size());
    for (const auto& t : tables) {
        file.U32(t.type);
        file.U32(format);
        file.U32(static_cast<uint32_t>(t.bytes->size()));
        file.U32(offset);
        offset += static_cast<uint32_t>(t.bytes->size());
    }
    for (const auto& t : tables) file.bytes.insert(file.bytes.end(), t.bytes->begin(), t.bytes->end());
    return file.bytes;
}

// Turns the ink, one element a pixel in row order without padding, back into the notation of the
// test glyphs.
std::vector<std::string> Rows(const PcfGlyph& g) {
    std::vector<std::string> rows;
    for (int y = 0; y < g.InkHeight(); ++y) {
        std::string row;
        for (int x = 0; x < g.InkWidth(); ++x) row += g.ink[static_cast<size_t>(y) * g.InkWidth() + x] ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// All 36 combinations of two byte orders, two bit orders, three paddings and three scan units must
// give the same glyphs.
TEST(PcfReaderTest, EveryStorageFormatReadsTheSamePictures) {
    for (bool byte_msb : {false, true}) {
        for (bool bit_msb : {false, true}) {
            for (int pad_index : {0, 1, 2}) {
                for (int unit_index : {0, 1, 2}) {
                    Format f{byte_msb, bit_msb, pad_index, unit_index};
                    std::string name = "byte_msb " + std::to_string(byte_msb) + " bit_msb " + std::to_string(bit_msb) +
                                       " pad " + std::to_string(pad_index) + " unit " + std::to_string(unit_index);
                    PcfFont font;
                    std::string error;
                    ASSERT_TRUE(ParsePcf(BuildPcf(f), "test", font, error)) << name << ": " << error;
                    EXPECT_EQ(font.ascent, 3) << name;
                    EXPECT_EQ(font.descent, 1) << name;
                    EXPECT_EQ(font.default_char, 0) << name;
                    ASSERT_EQ(font.glyphs.size(), 3u) << name;
                    for (const auto& g : kGlyphs) {
                        const PcfGlyph& read = font.glyphs.at(g.code);
                        EXPECT_EQ(Rows(read), g.rows) << name << " glyph " << g.code;
                        EXPECT_EQ(read.left_bearing, g.left) << name;
                        EXPECT_EQ(read.advance, g.advance) << name;
                    }
                }
            }
        }
    }
}

// Needs the named font installed on the machine; without it the test fails and is not skipped.
TEST(PcfReaderTest, ReadsAnInstalledStrike) {
    PcfFont font;
    std::string error;
    ASSERT_TRUE(ReadPcf("/usr/share/fonts/X11/misc/8x13-ISO8859-1.pcf.gz", font, error)) << error;
    EXPECT_EQ(font.ascent + font.descent, 13);
    // The blank rows and columns belong to the expected picture, because this strike stores each
    // glyph as its full 8 by 13 cell.
    const std::vector<std::string> zero = {"........", "........", "...##...", "..#..#..", ".#....#.", ".#....#.", ".#....#.",
                                           ".#....#.", ".#....#.", "..#..#..", "...##...", "........", "........"};
    EXPECT_EQ(Rows(font.glyphs.at('0')), zero);
    EXPECT_EQ(font.text_properties["SPACING"], "C");
}

TEST(PcfReaderTest, DamagedFilesAreRefusedWithTheirName) {
    std::vector<uint8_t> good = BuildPcf({false, true, 0, 0});
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> bad_signature = good;
    bad_signature[1] = 'x';
    std::vector<uint8_t> no_tables = good;
    // The low byte of the table count, which was 4, so the count becomes 0.
    no_tables[4] = 0;
    std::vector<uint8_t> bad_offset = good;
    // Entry 2 of the table of contents starts at 8 + 32 = 40 and its offset field at 52. Setting
    // the two low bytes gives at least 65535, so this relies on the bitmaps staying third in
    // BuildPcf.
    bad_offset[8 + 16 * 2 + 12] = 0xFF;  // the bitmaps table's offset points far past the end
    bad_offset[8 + 16 * 2 + 13] = 0xFF;
    const Case cases[] = {
        {"empty", {}},
        {"bad signature", bad_signature},
        {"no tables", no_tables},
        {"truncated in the middle", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"truncated at the end", std::vector<uint8_t>(good.begin(), good.end() - 3)},
        {"table past the end", bad_offset},
    };
    for (const auto& c : cases) {
        PcfFont font;
        std::string error;
        EXPECT_FALSE(ParsePcf(c.bytes, "broken.pcf", font, error)) << c.name;
        // Searching backwards from position 0 can match only at the start, so the message has to
        // begin with the file's name.
        EXPECT_EQ(error.rfind("broken.pcf: ", 0), 0u) << c.name << ": " << error;
    }
    PcfFont font;
    std::string error;
    EXPECT_FALSE(ReadPcf("/nonexistent/font.pcf.gz", font, error));
    EXPECT_NE(error.find("/nonexistent/font.pcf.gz"), std::string::npos);
}

}  // namespace
}  // namespace fonts
