// perchlin-alarm-icon: the AlarmIcon drawn at one size as a PNG with alpha, for the desktop's
// menus at the sizes too large to draw by hand.
//   perchlin-alarm-icon SIZE OUT.png     (SIZE 32 to 512)
#include <iostream>
#include <string>

#include "alarm_clock_drawing.h"
#include "png_writer.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: perchlin-alarm-icon SIZE OUT.png\n";
        return 2;
    }
    const std::string size_text = argv[1], out_path = argv[2];
    int size = 0;
    try {
        size_t used = 0;
        size = std::stoi(size_text, &used);
        if (used != size_text.size()) size = 0;
    } catch (const std::exception&) {
        size = 0;
    }
    if (size < 32 || size > 512) {
        std::cerr << "perchlin-alarm-icon: error: the size must be a whole number from 32 to 512, not \"" << size_text
                  << "\"\n";
        return 2;
    }
    const perchlin_icons::Picture picture = perchlin_icons::DrawAlarmClock(size);
    std::string error;
    if (!platform::WritePngBytes(out_path, platform::EncodePngWithAlpha(picture.pixels, picture.alpha), error)) {
        std::cerr << "perchlin-alarm-icon: error: " << error << "\n";
        return 1;
    }
    return 0;
}
