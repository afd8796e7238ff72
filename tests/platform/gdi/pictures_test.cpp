// The documentation's picture pipeline: scripts/pictures.sh runs the picture scripts with the
// snapshot executables of this build into a temporary directory, and every picture must come out
// as a PNG of its size showing what it is meant to show.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "png_decode.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

struct Picture {
    const char* file;
    int width, height;
    std::vector<Pixel> colours;  // each must appear in it
};

const std::vector<Picture>& Pictures() {
    static const std::vector<Picture> pictures = {
        // the test program's window (its yellow, its navy text) on the desktop's teal
        {"testprog.png", 280, 120, {0xFFFF80, 0x000080, 0x008080}},
        // its system menu: the highlighted item, the menu's white, greyed items
        {"testprog-system-menu.png", 240, 220, {0x000080, 0xFFFFFF, 0x808080, 0xFFFF80}},
        // its desktop icon (the red of its picture)
        {"testprog-icon.png", 120, 80, {0xFF0000, 0x008080}},
#ifdef PERCHLIN_CLOCK_SNAPSHOT
        // the clock's faces: black on white in its window at the top of the screen
        {"clock-time.png", 154, 36, {0x000000, 0xFFFFFF, 0x008080}},
        {"clock-date.png", 154, 36, {0x000000, 0xFFFFFF, 0x008080}},
        {"clock-alarm.png", 154, 36, {0x000000, 0xFFFFFF, 0x008080}},
        // its system menu below it, and the shut-off question (caption, face, buttons, grey frame)
        {"clock-system-menu.png", 216, 150, {0x000080, 0xFFFFFF, 0x808080}},
        {"clock-message-box.png", 240, 160, {0x000080, 0xFFFFFF, 0xC0C0C0, 0x008080}},
        // its desktop icon: the alarm clock's yellow and cyan
        {"clock-icon.png", 120, 80, {0xFFFF00, 0x00FFFF, 0x008080}},
#endif
    };
    return pictures;
}

class PicturePipeline : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/perchlin-pictures-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        ASSERT_NE(mkdtemp(buffer.data()), nullptr);
        out_ = buffer.data();
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(out_, ignored);
    }
    fs::path out_;
};

TEST_F(PicturePipeline, EveryPictureIsMadeAtItsSize) {
    const std::string command = std::string("bash '") + PERCHLIN_SOURCE_DIR + "/scripts/pictures.sh' --no-build --build-dir '" +
                                PERCHLIN_SNAPSHOT_DIR + "' --out '" + out_.string() + "'";
#ifdef PERCHLIN_CLOCK_SNAPSHOT
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
#else
    std::system(command.c_str());  // fails for the clock's pictures, which this build cannot make
#endif
    std::vector<testing::Decoded> decoded;
    for (const Picture& p : Pictures()) {
        SCOPED_TRACE(p.file);
        testing::Decoded d = testing::DecodeFile((out_ / p.file).string());
        ASSERT_TRUE(d.ok) << d.error;
        EXPECT_EQ(d.width, p.width);
        EXPECT_EQ(d.height, p.height);
        for (Pixel colour : p.colours)
            EXPECT_NE(std::find(d.pixels.Pixels().begin(), d.pixels.Pixels().end(), colour), d.pixels.Pixels().end())
                << std::hex << "no pixel of " << colour;
        decoded.push_back(std::move(d));
    }
#ifdef PERCHLIN_CLOCK_SNAPSHOT
    // The clicks and the alarm reached the clock: its three faces differ.
    EXPECT_FALSE(decoded[3].pixels == decoded[4].pixels) << "the date face looks like the time face";
    EXPECT_FALSE(decoded[3].pixels == decoded[5].pixels) << "the ringing face looks like the time face";
#endif
}

}  // namespace
}  // namespace platform
