// Font compiler: turns X11 PCF strikes into a C++ source holding the platform's bitmap fonts
// (platform/gdi/fonts.h), so the running program carries its glyphs and reads no font file.
// Usage: font_compiler OUTPUT.cpp Face=FILE.pcf.gz [Face=FILE.pcf.gz ...]
//   Face is a gdi::FontFace enumerator (System, SystemFixed, OemFixed, AnsiVar, AnsiFixed, Dialog).
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pcf_reader.h"

namespace {

const std::set<std::string> kFaces = {"System", "SystemFixed", "OemFixed", "AnsiVar", "AnsiFixed", "Dialog"};

constexpr int kFamilySwiss = 0x20;
constexpr int kFamilyModern = 0x30;

std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out.push_back('\\');
        if (static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < 127) out.push_back(c);
    }
    return out + "\"";
}

// Emits one face's arrays and its BitmapFont; false with `error` when the strike does not serve.
bool EmitFace(std::ostream& out, const std::string& face, const std::string& path, std::string& error) {
    fonts::PcfFont font;
    if (!fonts::ReadPcf(path, font, error)) return false;
    for (int c = 32; c < 256; ++c) {
        if ((c < 127 || c >= 160) && !font.glyphs.count(c)) {
            error = path + ": character " + std::to_string(c) + " is missing; a Latin-1 strike is needed";
            return false;
        }
    }
    int default_code = font.default_char >= 0 ? font.default_char : '?';

    // Glyphs in code order; each code of 0-255 refers to one of them.
    std::vector<int> codes;
    for (const auto& [code, glyph] : font.glyphs)
        if (code >= 0 && code < 256) codes.push_back(code);
    std::vector<uint8_t> bits;
    std::ostringstream glyphs;
    int max_advance = 0;
    bool fixed = true;
    int fixed_advance = font.glyphs.at(' ').advance;
    std::vector<int> index_of(256, -1);
    for (size_t i = 0; i < codes.size(); ++i) {
        const fonts::PcfGlyph& g = font.glyphs.at(codes[i]);
        index_of[codes[i]] = static_cast<int>(i);
        if (g.InkWidth() > 255 || g.InkHeight() > 255) {
            error = path + ": a glyph is too large";
            return false;
        }
        glyphs << "    {" << g.advance << ", " << g.left_bearing << ", " << g.ascent << ", " << g.InkWidth() << ", "
               << g.InkHeight() << ", " << bits.size() << "},  // " << codes[i] << "\n";
        int stride = (g.InkWidth() + 7) / 8;
        for (int y = 0; y < g.InkHeight(); ++y) {
            for (int b = 0; b < stride; ++b) {
                uint8_t byte = 0;
                for (int x = b * 8; x < b * 8 + 8 && x < g.InkWidth(); ++x)
                    if (g.ink[static_cast<size_t>(y) * g.InkWidth() + x]) byte |= static_cast<uint8_t>(0x80 >> (x - b * 8));
                bits.push_back(byte);
            }
        }
        if (codes[i] >= 32) {
            max_advance = std::max(max_advance, g.advance);
            if (g.advance != fixed_advance) fixed = false;
        }
    }
    if (index_of[default_code] < 0) {
        error = path + ": the font has no default character";
        return false;
    }

    auto text_property = [&](const std::string& name) {
        auto it = font.text_properties.find(name);
        return it == font.text_properties.end() ? std::string() : it->second;
    };
    std::string spacing = text_property("SPACING");
    bool fixed_pitch = spacing == "C" || spacing == "M" || fixed;
    int ave = fixed_pitch ? fixed_advance : font.glyphs.at('x').advance;
    // The cell must hold every glyph's ink (accented capitals reach above many strikes' nominal
    // ascent), so that an opaque run's cells cover all it drew; the extra rows are internal leading.
    int ascent = font.ascent, descent = font.descent;
    for (int code : codes) {
        if (code < 32) continue;
        const fonts::PcfGlyph& g = font.glyphs.at(code);
        if (g.InkHeight() == 0) continue;
        ascent = std::max(ascent, g.ascent);
        descent = std::max(descent, g.descent);
    }
    int height = ascent + descent;
    auto pixel_size = font.int_properties.find("PIXEL_SIZE");
    int em = pixel_size == font.int_properties.end() ? height : pixel_size->second;
    int internal_leading = std::max(0, height - em);
    std::string weight_name = text_property("WEIGHT_NAME");
    int weight = (weight_name == "Bold" || weight_name == "bold") ? 700 : 400;
    std::string family_name = text_property("FAMILY_NAME");
    int family = family_name == "Helvetica" ? kFamilySwiss : kFamilyModern;
    std::string face_name = text_property("FACE_NAME");
    if (face_name.empty()) face_name = family_name + (weight == 700 ? " Bold" : "");
    face_name.append(" ").append(std::to_string(em));

    out << "\n// " << face << ": " << text_property("FONT") << "\n";
    std::string copyright = text_property("COPYRIGHT");
    if (!copyright.empty()) out << "// " << copyright << "\n";
    std::string notice = text_property("NOTICE");
    if (!notice.empty()) out << "// " << notice << "\n";
    out << "constexpr uint8_t k" << face << "Bits[] = {";
    for (size_t i = 0; i < bits.size(); ++i) out << (i % 24 == 0 ? "\n    " : " ") << static_cast<int>(bits[i]) << ",";
    if (bits.empty()) out << "0";
    out << "\n};\n";
    out << "constexpr Glyph k" << face << "Glyphs[] = {\n" << glyphs.str() << "};\n";
    out << "constexpr uint16_t k" << face << "Map[256] = {";
    for (int c = 0; c < 256; ++c) {
        bool drawable = index_of[c] >= 0 && (c >= 32 || c == default_code);
        out << (c % 16 == 0 ? "\n    " : " ") << (drawable ? index_of[c] : index_of[default_code]) << ",";
    }
    out << "\n};\n";
    out << "constexpr BitmapFont k" << face << "{" << Quote(face_name) << ", " << Quote(text_property("FONT")) << ", "
        << ascent << ", " << descent << ", " << internal_leading << ", 0, " << ave << ", " << max_advance << ", "
        << weight << ", " << (fixed_pitch ? "true" : "false") << ", " << family << ", k" << face << "Glyphs, k" << face
        << "Map, " << index_of[default_code] << ", k" << face << "Bits};\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: font_compiler OUTPUT.cpp Face=FILE.pcf.gz...\n");
        return 2;
    }
    std::ostringstream out;
    out << "// The platform's bitmap fonts, generated by tools/fonts/font_compiler from X11 PCF strikes.\n"
           "// Do not edit; change the strikes in platform/gdi/CMakeLists.txt instead.\n"
           "#include \"gdi/fonts.h\"\n\nnamespace platform::gdi {\n\nnamespace {\n";
    std::set<std::string> seen;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        size_t eq = arg.find('=');
        std::string face = arg.substr(0, eq);
        if (eq == std::string::npos || !kFaces.count(face) || seen.count(face)) {
            std::fprintf(stderr, "font_compiler: bad or repeated face argument \"%s\"\n", arg.c_str());
            return 2;
        }
        seen.insert(face);
        std::string error;
        if (!EmitFace(out, face, arg.substr(eq + 1), error)) {
            std::fprintf(stderr, "font_compiler: %s\n", error.c_str());
            return 1;
        }
    }
    if (seen.size() != kFaces.size()) {
        std::fprintf(stderr, "font_compiler: every face needs a strike\n");
        return 2;
    }
    out << "\n}  // namespace\n\nconst BitmapFont& CompiledFont(FontFace face) {\n    switch (face) {\n";
    for (const auto& face : kFaces) out << "        case FontFace::" << face << ": return k" << face << ";\n";
    out << "    }\n    return kSystem;\n}\n\n}  // namespace platform::gdi\n";

    std::string text = out.str();
    std::string output = argv[1];
    std::string temp = output + ".tmp";
    {
        std::ofstream file(temp, std::ios::binary);
        file << text;
        if (!file) {
            std::fprintf(stderr, "font_compiler: cannot write %s\n", temp.c_str());
            return 1;
        }
    }
    if (std::rename(temp.c_str(), output.c_str()) != 0) {
        std::fprintf(stderr, "font_compiler: cannot replace %s\n", output.c_str());
        return 1;
    }
    return 0;
}
