// Tests of the snapshot tool's script parser: what each command means, and errors that name the
// script and line.
#include "script.h"

#include <gtest/gtest.h>

namespace platform::snapshot {
namespace {

// Uses EXPECT because gtest's ASSERT macros need a function returning void. When parsing fails the
// caller gets a default Command, so its checks fail one by one instead of reading an empty vector.
Command ParseOne(const std::string& line) {
    std::vector<Command> out;
    std::string error;
    EXPECT_TRUE(ParseLine(line, 1, "t", out, error)) << line << ": " << error;
    EXPECT_EQ(out.size(), 1u) << line;
    return out.empty() ? Command{} : out[0];
}

TEST(SnapshotScriptTest, CommandsCarryTheirArguments) {
    Command c = ParseOne("screen 800 600");
    EXPECT_EQ(c.kind, Command::Kind::Screen);
    EXPECT_EQ(c.size, (Size{800, 600}));

    c = ParseOne("scale 2");
    EXPECT_EQ(c.kind, Command::Kind::Scale);
    EXPECT_EQ(c.factor, 2);

    c = ParseOne("monitor 1280 56 1920 1080");
    EXPECT_EQ(c.kind, Command::Kind::Monitor);
    EXPECT_EQ(c.rect, Rect::FromSize(1280, 56, 1920, 1080));

    // The time is read as UTC and stored as milliseconds since 1970: midnight of that day is
    // 1783123200 s, and 09:59:58 adds 35998 s.
    c = ParseOne("wallclock 2026-07-04 09:59:58");
    EXPECT_EQ(c.ms, 1783159198000);

    // The name ends at the first space and the value is the rest of the line, so it may contain
    // spaces without quotes.
    c = ParseOne("env PERCHLIN_WINDIR /tmp/my windows");
    EXPECT_EQ(c.name, "PERCHLIN_WINDIR");
    EXPECT_EQ(c.text, "/tmp/my windows");

    c = ParseOne("advance 1500");
    EXPECT_EQ(c.kind, Command::Kind::Advance);
    EXPECT_EQ(c.ms, 1500);

    // Negative coordinates are accepted. The words after them choose the button and add modifiers;
    // the double click below shows the defaults, left button and no modifiers.
    c = ParseOne("click 10 -3 right shift ctrl");
    EXPECT_EQ(c.kind, Command::Kind::Click);
    EXPECT_EQ(c.point, (Point{10, -3}));
    EXPECT_EQ(c.button, MouseButton::Right);
    EXPECT_EQ(c.modifiers, unsigned{kModShift | kModControl});

    c = ParseOne("dblclick 5 6");
    EXPECT_EQ(c.kind, Command::Kind::DoubleClick);
    EXPECT_EQ(c.button, MouseButton::Left);
    EXPECT_EQ(c.modifiers, 0u);

    // Both spaces must survive, so the text has to be taken from the line itself and not joined
    // again from split words.
    c = ParseOne("type Hello,  world");
    EXPECT_EQ(c.text, "Hello,  world");

    // Options follow the rectangle as pairs of a keyword and a value. The title stands last here
    // and takes in the words after it, space included.
    c = ParseOne("window saver 0 0 640 480 program C:\\WINDOWS\\SSAVER.EXE colour 000080 title Screen Saver");
    EXPECT_EQ(c.kind, Command::Kind::Window);
    EXPECT_EQ(c.name, "saver");
    EXPECT_EQ(c.rect, Rect::FromSize(0, 0, 640, 480));
    EXPECT_EQ(c.program, std::optional<std::string>("C:\\WINDOWS\\SSAVER.EXE"));
    EXPECT_EQ(c.colour, 0x000080u);
    EXPECT_EQ(c.text, "Screen Saver");
    // The word none is not kept as a program name; it leaves the optional empty.
    EXPECT_EQ(ParseOne("window w 1 2 3 4 program none").program, std::nullopt);

    c = ParseOne("activate saver");
    EXPECT_EQ(c.kind, Command::Kind::Activate);
    EXPECT_EQ(c.name, "saver");

    c = ParseOne("shot out.png 1 2 30 40");
    EXPECT_EQ(c.path, "out.png");
    EXPECT_EQ(c.crop, std::optional<Rect>(Rect::FromSize(1, 2, 30, 40)));
    // Without the four numbers crop stays empty, which differs from a rectangle of no size.
    EXPECT_EQ(ParseOne("shot whole.png").crop, std::nullopt);
}

TEST(SnapshotScriptTest, KeysByNameLetterOrCode) {
    struct Case {
        const char* line;
        uint16_t vk;
        uint8_t ch;
        unsigned modifiers;
    };
    // vk is the key and ch the character it produces, 0 if there is none. F keys count up from
    // 0x70, so F12 is 0x70 + 11 = 0x7B. Shift turns x into 'X', while ctrl leaves no character. A
    // single digit names its key, so "key 0" is '0' and not code 0; a longer number is a code and
    // carries no character, which is why "key 13" has ch 0 but "key enter" has '\r'.
    const Case cases[] = {
        {"key Esc", 0x1B, 0x1B, 0},
        {"key enter", 0x0D, '\r', 0},
        {"key Left ctrl", 0x25, 0, kModControl},
        {"key F1", 0x70, 0, 0},
        {"key F12", 0x7B, 0, 0},
        {"key x", 'X', 'x', 0},
        {"key x shift", 'X', 'X', kModShift},
        {"key x ctrl", 'X', 0, kModControl},
        {"key 0", '0', '0', 0},
        {"key num0", 0x60, '0', 0},
        {"key 0x41 alt", 0x41, 0, kModAlt},
        {"key 13", 13, 0, 0},
    };
    for (const auto& c : cases) {
        Command k = ParseOne(c.line);
        EXPECT_EQ(k.kind, Command::Kind::Key) << c.line;
        EXPECT_EQ(k.vk, c.vk) << c.line;
        EXPECT_EQ(k.ch, c.ch) << c.line;
        EXPECT_EQ(k.modifiers, c.modifiers) << c.line;
    }
}

TEST(SnapshotScriptTest, MistakesNameTheLine) {
    struct Case {
        const char* line;
        const char* says;
    };
    // The second field is only a part of the message, so the wording around it may change. Several
    // cases sit at the edge of a valid range: a width, height or scale of 0, a negative advance,
    // month 13, and key 999, which is above the 255 of a one-byte key code.
    const Case cases[] = {
        {"clik 1 2", "unknown command \"clik\""},
        {"click 1", "click needs X and Y"},
        {"click a b", "click needs X and Y"},
        {"click 1 2 middle", "unexpected \"middle\""},
        {"key", "key needs a key"},
        {"key Hyper", "unknown key \"Hyper\""},
        {"key 999", "unknown key"},
        {"advance soon", "advance needs a number"},
        {"advance -5", "advance needs a number"},
        {"screen 0 480", "screen needs a width and a height"},
        {"scale 0", "scale needs a whole factor (1-8)"},
        {"scale 1.5", "scale needs a whole factor"},
        {"monitor 0 0 640", "monitor needs X Y W H"},
        {"monitor 0 0 0 480", "monitor needs X Y W H"},
        {"wallclock 2026-13-01 00:00:00", "wallclock needs YYYY-MM-DD HH:MM:SS"},
        {"window w 1 2 0 4", "window needs NAME X Y W H"},
        {"window w 1 2 3 4 colour purple", "window colour needs RRGGBB"},
        {"raise", "raise needs the name of a window"},
        {"shot a.png 1 2 3", "shot needs FILE.png"},
        {"shot a.png 1 2 0 5", "positive size"},
        {"type", "type needs text"},
        {"background 12345", "background needs a colour"},
    };
    for (const auto& c : cases) {
        std::vector<Command> out;
        std::string error;
        EXPECT_FALSE(ParseLine(c.line, 7, "demo.snap", out, error)) << c.line;
        // With a start position of 0, rfind can match only at the beginning, so this is a prefix
        // test: script name, then line number, then the message.
        EXPECT_EQ(error.rfind("demo.snap:7: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " -> " << error;
        // A rejected line must not leave a half-filled command behind for the caller to run.
        EXPECT_TRUE(out.empty()) << c.line;
    }
}

TEST(SnapshotScriptTest, ScriptsSkipBlankAndCommentLinesAndCountLines) {
    std::vector<Command> out;
    std::string error;
    ASSERT_TRUE(ParseScript("# a demo\n\nscreen 640 480\n   # indented comment\nadvance 1000\nshot a.png\n", "d", out, error))
        << error;
    ASSERT_EQ(out.size(), 3u);
    // Blank and comment lines produce no command but still count, so the three commands carry
    // their places in the text, counted from 1, and not 1, 2, 3.
    EXPECT_EQ(out[0].line, 3);
    EXPECT_EQ(out[1].line, 5);
    EXPECT_EQ(out[2].line, 6);

    out.clear();
    EXPECT_FALSE(ParseScript("advance 1\n\nbogus\n", "d", out, error));
    EXPECT_EQ(error, "d:3: unknown command \"bogus\"");
}

}  // namespace
}  // namespace platform::snapshot
