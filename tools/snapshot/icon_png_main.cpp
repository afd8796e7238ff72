// perchlin-icon-png: an icon as a PNG for desktop menus and launchers, each icon pixel an N x N
// block and its transparent pixels transparent. The icon is an .ico file (the build makes the
// 32 x 32 menu icon from the same .ico that the resource script compiles into the program) or a
// square text-art drawing of any size (the small menu icons, each drawn by hand at its size).
//   perchlin-icon-png ICON.ico|DRAWING.txt SCALE OUT.png     (SCALE 1 to 16)
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "png_writer.h"
#include "resources/image/icon_art.h"
#include "resources/image/icon_file.h"

namespace {

// A text-art drawing, as wide and as high as its first picture line is long.
std::optional<platform::IconImage> ReadDrawing(const std::string& text, platform::icons::IconError& error) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty() && line.front() != '#')
            return platform::icons::ParseIconArt(text, error, static_cast<int>(line.size()));
        pos = end + 1;
    }
    error = {0, "the drawing has no picture lines"};
    return std::nullopt;
}

// The icon with every pixel repeated `scale` times across and down; `alpha` is 0 where the
// icon's mask makes it transparent, 255 elsewhere.
platform::Surface Enlarge(const platform::IconImage& icon, int scale, std::vector<uint8_t>& alpha) {
    platform::Surface out(icon.width * scale, icon.height * scale);
    alpha.assign(static_cast<size_t>(out.Width()) * out.Height(), 0);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            size_t from = static_cast<size_t>(y / scale) * icon.width + x / scale;
            out.Set(x, y, icon.color[from]);
            alpha[static_cast<size_t>(y) * out.Width() + x] = icon.mask[from] ? 0 : 0xFF;
        }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: perchlin-icon-png ICON.ico|DRAWING.txt SCALE OUT.png\n";
        return 2;
    }
    const std::string ico_path = argv[1], scale_text = argv[2], out_path = argv[3];
    int scale = 0;
    try {
        size_t used = 0;
        scale = std::stoi(scale_text, &used);
        if (used != scale_text.size()) scale = 0;
    } catch (const std::exception&) {
        scale = 0;
    }
    if (scale < 1 || scale > 16) {
        std::cerr << "perchlin-icon-png: error: the scale must be a whole number from 1 to 16, not \"" << scale_text
                  << "\"\n";
        return 2;
    }

    std::ifstream in(ico_path, std::ios::binary);
    if (!in) {
        std::cerr << ico_path << ": error: cannot open the icon file\n";
        return 1;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    platform::icons::IconError error;
    const bool drawing = ico_path.size() > 4 && ico_path.compare(ico_path.size() - 4, 4, ".txt") == 0;
    std::optional<platform::IconImage> icon = drawing
                                                  ? ReadDrawing(std::string(bytes.begin(), bytes.end()), error)
                                                  : platform::icons::ReadIcoFile(bytes, error);
    if (!icon) {
        std::cerr << ico_path;
        if (error.line > 0) std::cerr << ':' << error.line;
        std::cerr << ": error: " << error.message << "\n";
        return 1;
    }
    std::vector<uint8_t> alpha;
    const platform::Surface pixels = Enlarge(*icon, scale, alpha);
    std::string write_error;
    if (!platform::WritePngBytes(out_path, platform::EncodePngWithAlpha(pixels, alpha), write_error)) {
        std::cerr << "perchlin-icon-png: error: " << write_error << "\n";
        return 1;
    }
    return 0;
}
