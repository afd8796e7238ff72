// Font compiler: reads X11 bitmap fonts in the PCF format (optionally gzip-compressed) into a
// plain in-memory strike: font-wide metrics and, per character code, the glyph's metrics and ink.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fonts {

struct PcfGlyph {
    int left_bearing = 0;   // ink's left edge relative to the origin
    int right_bearing = 0;  // ink's right edge (exclusive) relative to the origin
    int advance = 0;        // how far the origin moves
    int ascent = 0;         // ink rows above the baseline
    int descent = 0;        // ink rows below the baseline
    // (right_bearing - left_bearing) x (ascent + descent) pixels, row-major, 1 = ink.
    std::vector<uint8_t> ink;
    int InkWidth() const { return right_bearing - left_bearing; }
    int InkHeight() const { return ascent + descent; }
};

struct PcfFont {
    int ascent = 0;  // the font's ascent and descent (from its accelerator table)
    int descent = 0;
    int default_char = -1;              // the code drawn for a missing character, -1 when none
    std::map<std::string, std::string> text_properties;
    std::map<std::string, int32_t> int_properties;
    std::map<int, PcfGlyph> glyphs;     // by single-byte character code
};

// Reads the font at `path` (".gz" files are inflated with zlib). Returns false with `error` set
// to a sentence naming the file and the fault when the file is missing or malformed.
bool ReadPcf(const std::string& path, PcfFont& font, std::string& error);

// The same from bytes already in memory (not compressed); `name` is used in error messages.
bool ParsePcf(const std::vector<uint8_t>& bytes, const std::string& name, PcfFont& font, std::string& error);

}  // namespace fonts
