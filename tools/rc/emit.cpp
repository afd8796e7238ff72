// Resource compiler: writing the resources as C++ (pixel tables and a function that builds the
// ResourceSet once) and the make-style dependency file.
#include "emit.h"

#include <cstdio>

namespace rc {

namespace {

// A C++ string literal; every byte outside plain printable ASCII is an octal escape, which cannot
// run into the characters after it.
std::string Literal(const std::string& s) {
    std::string out = "\"";
    // Taken as unsigned char so that bytes from 0x80 up compare and print as positive numbers:
    // 0xE9 becomes \351.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F && c != '?') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            // Always three digits, the most an octal escape takes: a newline followed by the digit
            // 1 is written \0121 and reads back as those two characters.
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    return out + "\"";
}

// Eight digits and a u suffix, so the constant is unsigned whatever its value: 0x50 is written
// 0x00000050u.
std::string Hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08Xu", v);
    return buf;
}

// Writes the two arrays of one icon. `n` is the icon's index and the only link to the code that
// uses them, so EmitProgramResources must number its icons the same way.
void EmitIconData(std::string& out, size_t n, const platform::IconImage& image) {
    out += "constexpr Pixel kIcon" + std::to_string(n) + "Color[] = {";
    for (size_t i = 0; i < image.color.size(); ++i) {
        // Starts a new line after every 8 pixels. The comma after the last value is allowed in a
        // C++ initializer, so the end needs no special case.
        out += (i % 8 == 0) ? "\n    " : " ";
        char buf[16];
        std::snprintf(buf, sizeof buf, "0x%06X,", image.color[i]);
        out += buf;
    }
    out += "\n};\nconstexpr uint8_t kIcon" + std::to_string(n) + "Mask[] = {";
    for (size_t i = 0; i < image.mask.size(); ++i) {
        out += (i % 32 == 0) ? "\n    " : "";
        // Any nonzero mask value is written as 1.
        out += image.mask[i] ? "1," : "0,";
    }
    out += "\n};\n\n";
}

}  // namespace

std::string EmitProgramResources(const platform::ResourceSet& resources, const std::string& script) {
    std::string out;
    out += "// The program's resources, compiled by perchlin-rc from " + script + ".\n";
    out += "// Generated at build time; edit the script and its icons instead.\n";
    out += "#include <cstdint>\n#include <iterator>\n#include <utility>\n\n#include \"base/resource_set.h\"\n\n";
    out += "namespace platform {\n\nnamespace {\n\n";
    // The arrays come first because the generated function refers to them by name, and C++ needs
    // them declared before that.
    for (size_t i = 0; i < resources.icons.size(); ++i) EmitIconData(out, i, resources.icons[i].image);

    out += "ResourceSet BuildProgramResources() {\n    ResourceSet set;\n";
    for (size_t i = 0; i < resources.icons.size(); ++i) {
        const platform::NamedIcon& icon = resources.icons[i];
        std::string n = std::to_string(i);
        out += "    set.icons.push_back({" + Literal(icon.name) + ",\n";
        // Designated initializers must follow the order in which the members are declared, so
        // these fields cannot be reordered freely. The same holds for DialogItem below.
        out += "                         IconImage{.width = " + std::to_string(icon.image.width) +
               ", .height = " + std::to_string(icon.image.height) + ",\n";
        // The array bounds are left to std::begin and std::end, so no pixel count has to be
        // written out and kept in step.
        out += "                                   .color = {std::begin(kIcon" + n + "Color), std::end(kIcon" + n +
               "Color)},\n";
        out += "                                   .mask = {std::begin(kIcon" + n + "Mask), std::end(kIcon" + n +
               "Mask)}}});\n";
    }
    for (const platform::NamedDialog& named : resources.dialogs) {
        const platform::DialogTemplate& d = named.dialog;
        // Each dialog gets its own block, so every one can use the name `d` without clashing.
        out += "    {\n        DialogTemplate d;\n";
        out += "        d.style = " + Hex(d.style) + ";\n";
        out += "        d.x = " + std::to_string(d.x) + ";\n        d.y = " + std::to_string(d.y) + ";\n";
        out += "        d.cx = " + std::to_string(d.cx) + ";\n        d.cy = " + std::to_string(d.cy) + ";\n";
        out += "        d.caption = " + Literal(d.caption) + ";\n";
        out += "        d.font_points = " + std::to_string(d.font_points) + ";\n";
        out += "        d.font_name = " + Literal(d.font_name) + ";\n";
        for (const platform::DialogItem& item : d.items) {
            out += "        d.items.push_back(DialogItem{.window_class = " + Literal(item.window_class) +
                   ", .id = " + std::to_string(item.id) + ", .text = " + Literal(item.text) + ",\n";
            out += "                                     .x = " + std::to_string(item.x) + ", .y = " +
                   std::to_string(item.y) + ", .cx = " + std::to_string(item.cx) + ", .cy = " +
                   std::to_string(item.cy) + ", .style = " + Hex(item.style) + "});\n";
        }
        // `d` is moved into the set as the last step of its block, after all its items have been
        // added.
        out += "        set.dialogs.push_back({" + Literal(named.name) + ", std::move(d)});\n    }\n";
    }
    out += "    return set;\n}\n\n}  // namespace\n\n";
    out += "const ResourceSet& ProgramResources() {\n";
    // A function-local static is built on the first call, and the language makes that
    // initialization thread-safe; later calls return the same object.
    out += "    static const ResourceSet resources = BuildProgramResources();\n    return resources;\n}\n\n";
    out += "}  // namespace platform\n";
    return out;
}

std::string EmitDepfile(const std::string& target, const std::vector<std::string>& dependencies) {
    auto escape = [](const std::string& path) {
        std::string out;
        for (char c : path) {
            if (c == ' ' || c == '#') out += '\\';
            if (c == '$') out += '$';
            out += c;
        }
        return out;
    };
    std::string out = escape(target) + ":";
    // The separator goes before each name, so the last line has no dangling continuation. An empty
    // list leaves just "target:".
    for (const std::string& d : dependencies) out += " \\\n  " + escape(d);
    return out + "\n";
}

}  // namespace rc
