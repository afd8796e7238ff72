// Font compiler: the PCF reader. A PCF file is a table of contents followed by typed tables
// (properties, metrics, bitmaps, encodings, accelerators); each table states its own byte order,
// bit order and row padding in its format word.
#include "pcf_reader.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace fonts {

namespace {

// Decodes PCF bytes into a PcfFont. ReadPcf loads the file, inflating it when its name ends in
// .gz, and hands the bytes to ParsePcf, which runs a Parser over them. Parse checks the signature
// and fills the table of contents first, because Properties, Accelerators and Glyphs look their
// tables up there. Each of these makes its own Reader, whose byte order Start sets from the
// table's format word. A Reader's failure sticks, so a run of reads can be checked once at its
// end, and a step that returns false ends the parse.
enum TableType : uint32_t {
    kProperties = 1 << 0,
    kAccelerators = 1 << 1,
    kMetrics = 1 << 2,
    kBitmaps = 1 << 3,
    kInkMetrics = 1 << 4,
    kEncodings = 1 << 5,
    kBdfAccelerators = 1 << 8,
};

constexpr uint32_t kCompressedMetrics = 0x100;
constexpr uint32_t kByteMsbFirst = 1 << 2;
constexpr uint32_t kBitMsbFirst = 1 << 3;

struct TocEntry {
    uint32_t type = 0;
    uint32_t format = 0;
    uint32_t size = 0;
    uint32_t offset = 0;
};

// A bounds-checked cursor over the file; every read past the end sets `failed`.
class Reader {
public:
    // Keeps a reference to the bytes, not a copy, so the vector must outlive the Reader and must
    // not change while it is in use.
    Reader(const std::vector<uint8_t>& bytes, size_t pos) : bytes_(bytes), pos_(pos) {}
    bool failed = false;
    // Byte order for U16 and U32. It starts as least significant first, which is how the table of
    // contents is read.
    bool msb = false;

    size_t Pos() const { return pos_; }
    // Does no check of its own: a position past the end only shows up as a failure at the next
    // read.
    void Seek(size_t pos) { pos_ = pos; }
    uint8_t U8() {
        if (pos_ + 1 > bytes_.size()) return Fail();
        return bytes_[pos_++];
    }
    uint16_t U16() {
        if (pos_ + 2 > bytes_.size()) return Fail();
        uint16_t a = bytes_[pos_], b = bytes_[pos_ + 1];
        pos_ += 2;
        // The bytes 01 02 give 0x0102 (258) when msb is set and 0x0201 (513) when it is not.
        return msb ? static_cast<uint16_t>((a << 8) | b) : static_cast<uint16_t>((b << 8) | a);
    }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    uint32_t U32() {
        if (pos_ + 4 > bytes_.size()) return Fail();
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            uint32_t byte = bytes_[pos_ + i];
            // The bytes 00 00 01 00 give 256 when msb is set and 65536 when it is not.
            v |= msb ? byte << (8 * (3 - i)) : byte << (8 * i);
        }
        pos_ += 4;
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    // The format word at the start of every table is always least significant byte first.
    uint32_t Format() {
        bool saved = msb;
        msb = false;
        uint32_t f = U32();
        msb = saved;
        return f;
    }

private:
    // Moves to the end so that later reads fail too, and returns 0, which the wider readers pass
    // on as their value. Callers must test `failed` before they trust a zero.
    uint8_t Fail() {
        failed = true;
        pos_ = bytes_.size();
        return 0;
    }
    const std::vector<uint8_t>& bytes_;
    size_t pos_;
};

// Mirrors the bits of a byte, so 0x06 becomes 0x60. Glyphs uses it on rows stored with the
// leftmost pixel in the lowest bit.
uint8_t ReverseBits(uint8_t b) {
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (b & (1 << i)) r |= static_cast<uint8_t>(0x80 >> i);
    return r;
}

// The state of a single parse. `bytes` and `error` are the caller's and must outlive it; ParsePcf
// fills the members by position, so their order matters.
struct Parser {
    const std::vector<uint8_t>& bytes;
    std::string name;
    std::string& error;
    std::vector<TocEntry> toc;

    // Returns false so that a caller can set the message and give up in one statement.
    bool Fail(const std::string& what) {
        error = name + ": " + what;
        return false;
    }

    // Gives the first entry of this type, or null. The pointer leads into `toc`, so it holds only
    // because Parse adds no entries once the lookups begin.
    const TocEntry* Find(uint32_t type) const {
        for (const auto& e : toc)
            if (e.type == type) return &e;
        return nullptr;
    }

    bool Start(const TocEntry& e, Reader& r, uint32_t& format) {
        // Sizes in the table of contents may be rounded up past the end of the file, so only the
        // start is checked here; every read below is bounds-checked.
        if (e.offset >= bytes.size()) return Fail("a table starts past the end of the file");
        r.Seek(e.offset);
        format = r.Format();
        // Must come before any other field of the table is read, since counts and offsets follow
        // the table's own byte order.
        r.msb = (format & kByteMsbFirst) != 0;
        return !r.failed;
    }

    static PcfGlyph ReadMetric(Reader& r, bool compressed) {
        PcfGlyph g;
        if (compressed) {
            // Compressed metrics are unsigned bytes biased by 0x80, so 0x7E means -2 and 0x80
            // means 0.
            g.left_bearing = r.U8() - 0x80;
            g.right_bearing = r.U8() - 0x80;
            g.advance = r.U8() - 0x80;
            g.ascent = r.U8() - 0x80;
            g.descent = r.U8() - 0x80;
        } else {
            g.left_bearing = r.I16();
            g.right_bearing = r.I16();
            g.advance = r.I16();
            g.ascent = r.I16();
            g.descent = r.I16();
            // Not kept, but it has to be read so that the cursor lands on the next 12-byte record.
            r.U16();  // attributes
        }
        return g;
    }

    bool Parse(PcfFont& font) {
        Reader r(bytes, 0);
        // The size test comes first, so the signature bytes and the count after them are known to
        // exist.
        if (bytes.size() < 8 || bytes[0] != 1 || bytes[1] != 'f' || bytes[2] != 'c' || bytes[3] != 'p')
            return Fail("not a PCF font (bad signature)");
        r.Seek(4);
        uint32_t count = r.U32();
        // Bounds the loop below, which does not stop at a failed read; a short file adds zeroed
        // entries until the check after the loop rejects it.
        if (count > 64) return Fail("implausible table count");
        for (uint32_t i = 0; i < count; ++i) {
            TocEntry e;
            e.type = r.U32();
            e.format = r.U32();
            e.size = r.U32();
            e.offset = r.U32();
            toc.push_back(e);
        }
        if (r.failed) return Fail("truncated table of contents");
        return Properties(font) && Accelerators(font) && Glyphs(font);
    }

    bool Properties(PcfFont& font) {
        const TocEntry* e = Find(kProperties);
        // Properties are optional: a font without them leaves both property maps empty.
        if (!e) return true;
        Reader r(bytes, 0);
        uint32_t format = 0;
        if (!Start(*e, r, format)) return false;
        uint32_t n = r.U32();
        if (n > 10000) return Fail("implausible property count");
        struct Prop {
            uint32_t name;
            bool is_string;
            int32_t value;
        };
        std::vector<Prop> props;
        for (uint32_t i = 0; i < n; ++i) {
            Prop p;
            p.name = r.U32();
            p.is_string = r.U8() != 0;
            p.value = r.I32();
            props.push_back(p);
        }
        // Records are 9 bytes, so n of them overrun a 4-byte boundary by n & 3. With n = 5 the 45
        // bytes need 3 more to reach 48, and 4 - (5 & 3) is 3.
        if (n & 3) r.Seek(r.Pos() + 4 - (n & 3));
        uint32_t string_size = r.U32();
        size_t strings = r.Pos();
        if (r.failed || strings + string_size > bytes.size()) return Fail("truncated property table");
        // Stops at a zero byte or at the end of the string table, so a string without a terminator
        // cannot run into what follows.
        auto text_at = [&](uint32_t off) -> std::string {
            std::string s;
            for (size_t i = strings + off; i < strings + string_size && bytes[i]; ++i) s.push_back(static_cast<char>(bytes[i]));
            return s;
        };
        for (const auto& p : props) {
            if (p.name >= string_size) return Fail("a property name lies outside the string table");
            if (p.is_string) {
                // The value is an offset here; the cast turns a negative one into a huge number,
                // which this same test rejects.
                if (static_cast<uint32_t>(p.value) >= string_size) return Fail("a property value lies outside the string table");
                font.text_properties[text_at(p.name)] = text_at(static_cast<uint32_t>(p.value));
            } else {
                font.int_properties[text_at(p.name)] = p.value;
            }
        }
        return true;
    }

    bool Accelerators(PcfFont& font) {
        const TocEntry* e = Find(kBdfAccelerators);
        // The BDF accelerators win when both tables are present; ascent and descent are read from
        // the same place in either.
        if (!e) e = Find(kAccelerators);
        if (!e) return Fail("no accelerator table (font ascent and descent)");
        Reader r(bytes, 0);
        uint32_t format = 0;
        if (!Start(*e, r, format)) return false;
        r.Seek(r.Pos() + 8);  // the seven flags and a pad byte
        font.ascent = r.I32();
        font.descent = r.I32();
        if (r.failed) return Fail("truncated accelerator table");
        return true;
    }

    bool Glyphs(PcfFont& font) {
        const TocEntry* me = Find(kMetrics);
        const TocEntry* be = Find(kBitmaps);
        const TocEntry* ee = Find(kEncodings);
        if (!me || !be || !ee) return Fail("metrics, bitmaps or encodings missing");

        Reader r(bytes, 0);
        uint32_t format = 0;
        if (!Start(*me, r, format)) return false;
        bool compressed = (format & kCompressedMetrics) != 0;
        // The count itself is narrower in the compressed form: 2 bytes instead of 4.
        uint32_t nmetrics = compressed ? r.U16() : r.U32();
        std::vector<PcfGlyph> metrics;
        // Testing `failed` on every turn stops a bogus count at the end of the file instead of
        // letting it add up to four billion glyphs.
        for (uint32_t i = 0; i < nmetrics && !r.failed; ++i) metrics.push_back(ReadMetric(r, compressed));
        if (r.failed) return Fail("truncated metrics table");

        if (!Start(*be, r, format)) return false;
        uint32_t nbitmaps = r.U32();
        // Metrics and bitmaps are matched by index, so the counts must agree. It also bounds the
        // offsets loop, because nmetrics records have really been read by now.
        if (nbitmaps != nmetrics) return Fail("bitmap and metric counts differ");
        std::vector<uint32_t> offsets;
        for (uint32_t i = 0; i < nbitmaps; ++i) offsets.push_back(r.U32());
        uint32_t sizes[4];
        // One total for each of the four row paddings; only the one for this table's own padding,
        // sizes[pad_index], is used.
        for (auto& s : sizes) s = r.U32();
        int pad_index = format & 3;
        int pad = 1 << pad_index;
        int unit = 1 << ((format >> 4) & 3);
        bool bit_msb = (format & kBitMsbFirst) != 0;
        bool byte_msb = (format & kByteMsbFirst) != 0;
        size_t data = r.Pos();
        if (r.failed || data + sizes[pad_index] > bytes.size()) return Fail("truncated bitmap table");

        for (uint32_t i = 0; i < nmetrics; ++i) {
            PcfGlyph& g = metrics[i];
            int w = g.InkWidth(), h = g.InkHeight();
            if (w < 0 || h < 0 || w > 256 || h > 256) return Fail("a glyph has impossible metrics");
            // Bytes per row, rounded up to a multiple of `pad`. For w = 17 and pad = 2 the pixels
            // need 3 bytes and the stride is (3 + 1) / 2 * 2 = 4.
            int stride = ((w + 7) / 8 + pad - 1) / pad * pad;
            size_t start = data + offsets[i];
            // Checks the whole glyph once, which is what lets the row loop index `bytes` directly.
            if (offsets[i] > sizes[pad_index] || start + static_cast<size_t>(stride) * h > data + sizes[pad_index])
                return Fail("a glyph's bitmap lies outside the bitmap table");
            std::vector<uint8_t> row(stride);
            g.ink.assign(static_cast<size_t>(w) * h, 0);
            for (int y = 0; y < h; ++y) {
                for (int b = 0; b < stride; ++b) row[b] = bytes[start + static_cast<size_t>(y) * stride + b];
                // Bring each row into most-significant-bit-first byte order.
                if (bit_msb != byte_msb && unit > 1)
                    for (int b = 0; b + unit <= stride; b += unit)
                        for (int k = 0; k < unit / 2; ++k) std::swap(row[b + k], row[b + unit - 1 - k]);
                if (!bit_msb)
                    for (auto& byte : row) byte = ReverseBits(byte);
                // The leftmost pixel is now the top bit: x = 10 reads row[1] shifted right by 5.
                for (int x = 0; x < w; ++x) g.ink[static_cast<size_t>(y) * w + x] = (row[x / 8] >> (7 - x % 8)) & 1;
            }
        }

        if (!Start(*ee, r, format)) return false;
        int min2 = r.I16(), max2 = r.I16(), min1 = r.I16(), max1 = r.I16();
        int def = r.I16();
        if (r.failed || min2 > max2 || min1 > max1 || max2 > 255 || max1 > 255 || min2 < 0 || min1 < 0)
            return Fail("bad encoding table");
        // In a single-byte font the high byte has just the one value 0, so the table is a plain
        // run of codes from min2 to max2.
        if (min1 != 0 || max1 != 0) return Fail("a two-byte font (only single-byte fonts are used)");
        for (int c = min2; c <= max2; ++c) {
            uint16_t index = r.U16();
            if (r.failed) return Fail("truncated encoding table");
            // 0xFFFF marks a code without a glyph; it gets no entry in the map.
            if (index == 0xFFFF) continue;
            if (index >= nmetrics) return Fail("an encoding names a glyph that does not exist");
            // Copied rather than moved, because several codes may name the same glyph.
            font.glyphs[c] = metrics[index];
        }
        // The default counts only if its code has a glyph, so default_char is either a key of
        // `glyphs` or -1.
        font.default_char = font.glyphs.count(def) ? def : -1;
        return true;
    }
};

}  // namespace

bool ParsePcf(const std::vector<uint8_t>& bytes, const std::string& name, PcfFont& font, std::string& error) {
    // Clears what an earlier read left behind. After a failure the font may still hold the parts
    // read before the fault.
    font = PcfFont{};
    Parser p{bytes, name, error, {}};
    return p.Parse(font);
}

bool ReadPcf(const std::string& path, PcfFont& font, std::string& error) {
    std::vector<uint8_t> bytes;
    // The name alone decides, and the match is case-sensitive: "a.pcf.gz" goes through zlib,
    // "a.pcf.GZ" is read as it is.
    if (path.size() > 3 && path.compare(path.size() - 3, 3, ".gz") == 0) {
        gzFile f = gzopen(path.c_str(), "rb");
        if (!f) {
            error = path + ": cannot open the font file (is the fonts package installed?)";
            return false;
        }
        uint8_t buf[16384];
        int n;
        while ((n = gzread(f, buf, sizeof buf)) > 0) bytes.insert(bytes.end(), buf, buf + n);
        // gzread returns 0 at the end of the data and a negative number on error; both end the
        // loop, so the sign tells them apart.
        bool bad = n < 0;
        gzclose(f);
        if (bad) {
            error = path + ": the compressed font is corrupt";
            return false;
        }
    } else {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = path + ": cannot open the font file (is the fonts package installed?)";
            return false;
        }
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return ParsePcf(bytes, path, font, error);
}

}  // namespace fonts
