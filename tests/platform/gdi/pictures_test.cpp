// The documentation's picture pipeline: scripts/pictures.sh runs the picture scripts with the
// snapshot executables of this build into a temporary directory, and every picture must come out
// as a PNG of its size showing what it is meant to show.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "png_decode.h"
#include "scratch_directory.h"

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
        // its settings dialog: active (navy caption and frame, grey buttons, the yellow and cyan of
        // its icons), inactive (a white caption and frame), and its message box above it
        {"testprog-dialog.png", 406, 276, {0x000080, 0xC0C0C0, 0xFFFF00, 0x00FFFF, 0x000000}},
        {"testprog-dialog-inactive.png", 406, 276, {0xFFFFFF, 0xC0C0C0, 0xFFFF00, 0x000000}},
        {"testprog-dialog-message-box.png", 640, 480, {0x000080, 0x008080, 0xFFFF80, 0xFFFF00}},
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
        out_ = MakeScratchDirectory("perchlin-pictures");
        ASSERT_FALSE(out_.empty());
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

#ifdef PERCHLIN_CLOCK_SNAPSHOT
// The clock's own script commands: their mistakes are found, and their effect is on the screen.
class ClockSnapshotCommands : public PicturePipeline {
protected:
    int Run(const std::vector<std::string>& lines) {
        std::string command = std::string("'") + PERCHLIN_SNAPSHOT_DIR + "/perchlin-snapshot'";
        for (const std::string& line : lines) command += " -e '" + line + "'";
        int status = std::system((command + " 2>/dev/null").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Shot() { return (out_ / "shot.png").string(); }
};

TEST_F(ClockSnapshotCommands, MistakesAreReported) {
    struct Case {
        std::vector<std::string> lines;
        int status;
    };
    const Case cases[] = {
        {{"alarm 13:00:00 AM"}, 2},
        {{"alarm 7:30"}, 2},
        {{"alarm 7:30 XM"}, 2},
        {{"setting font"}, 2},
        {{"setting backcolor blue"}, 2},
        {{"setting nosuch 1"}, 2},
        {{"setting configatstart 0", "advance 10", "setting font 12"}, 1},  // after the start
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.lines), c.status) << c.lines.back();
}

TEST_F(ClockSnapshotCommands, SettingsAndTheAlarmReachTheClock) {
    // The desktop's clock starts at 09:59:58 UTC; the alarm is set for a second later.
    ASSERT_EQ(Run({"env TZ UTC0", "setting configatstart 0", "setting backcolor 0000FF", "setting forecolor FFFF00",
                   "advance 10", "alarm 09:59:59 AM", "advance 2000", "shot " + Shot() + " 454 0 93 19"}),
              0);
    testing::Decoded ringing = testing::DecodeFile(Shot());
    ASSERT_TRUE(ringing.ok) << ringing.error;
    ASSERT_EQ(Run({"env TZ UTC0", "setting configatstart 0", "setting backcolor 0000FF", "setting forecolor FFFF00",
                   "advance 2010", "shot " + Shot() + " 454 0 93 19"}),
              0);
    testing::Decoded quiet = testing::DecodeFile(Shot());
    ASSERT_TRUE(quiet.ok) << quiet.error;
    const auto& pixels = quiet.pixels.Pixels();
    EXPECT_NE(std::find(pixels.begin(), pixels.end(), 0x0000FFu), pixels.end()) << "no background from the settings";
    EXPECT_NE(std::find(pixels.begin(), pixels.end(), 0xFFFF00u), pixels.end()) << "no text colour from the settings";
    EXPECT_FALSE(ringing.pixels == quiet.pixels) << "the alarm did not ring";
}
#endif

}  // namespace
}  // namespace platform
