// perchlin-icon: turns an icon drawn as text art (32 lines of 32 palette characters) into a
// 16-colour .ico file, so icons are reviewed as text and compiled as the resource format.
//   perchlin-icon ART.txt OUT.ico
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "resources/image/icon_art.h"
#include "resources/image/icon_file.h"

// Reads the drawing whole, parses it into an image, encodes that as .ico bytes and writes them
// out. Both conversion steps report through one IconError, so a single check covers them. The exit
// code is 2 for wrong usage and 1 for any reported failure.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: perchlin-icon ART.txt OUT.ico\n";
        return 2;
    }
    const std::string art_path = argv[1], out_path = argv[2];
    std::ifstream in(art_path, std::ios::binary);
    if (!in) {
        std::cerr << art_path << ": error: cannot open the icon drawing\n";
        return 1;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    platform::icons::IconError error;
    std::optional<platform::IconImage> image = platform::icons::ParseIconArt(text, error);
    std::optional<std::vector<uint8_t>> bytes;
    // Skipped when parsing failed, which leaves `bytes` empty and the parser's error untouched.
    if (image) bytes = platform::icons::WriteIcoFile(*image, error);
    if (!bytes) {
        // The line number is added only when it is above zero, giving "art.txt:5: error: ...".
        std::cerr << art_path << (error.line > 0 ? std::string(":").append(std::to_string(error.line)) : "") << ": error: "
                  << error.message << "\n";
        return 1;
    }
    // Written under another name first, so a failed write leaves an existing OUT.ico as it was.
    const std::string temp = out_path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        // Flushing brings out write errors while they can still be reported; the block then closes
        // the file before the rename.
        if (!out.flush()) {
            std::cerr << out_path << ": error: cannot write the icon file\n";
            return 1;
        }
    }
    if (std::rename(temp.c_str(), out_path.c_str()) != 0) {
        std::cerr << out_path << ": error: cannot write the icon file\n";
        return 1;
    }
    return 0;
}
