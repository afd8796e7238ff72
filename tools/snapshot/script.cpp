// The snapshot tool's script language. One command a line; words are separated by blanks; a line
// whose first word starts with # is a comment. Commands:
//
//   screen W H                      the screen size (default 640 480); before the program starts
//   scale N                         each of the program's pixels shown as N x N (1-8, default 1), as
//                                   on a dense display; before the program starts
//   monitor X Y W H                 the primary monitor: the program's screen, its corner at its 0,0
//                                   (default: the whole screen); before the program starts
//   wallclock YYYY-MM-DD HH:MM:SS   the wall clock (UTC) the program starts at; before it starts
//   env NAME VALUE...               sets an environment variable (PERCHLIN_WINDIR, TZ, ...); before start
//   background RRGGBB               the desktop's colour
//   start [COMMAND LINE...]         starts the program; done by itself before the first command that
//                                   needs a running program
//   advance MS                      lets MS milliseconds of virtual time pass (timers fire in order)
//   click X Y [left|right] [shift] [ctrl]      a click at screen point X Y
//   dblclick X Y [left|right] [shift] [ctrl]   a double click
//   key NAME [shift] [ctrl] [alt]   a key press: a letter or digit, a name (Esc, Enter, Space, Tab,
//                                   Backspace, Left, Up, Right, Down, Home, End, PgUp, PgDn, Insert,
//                                   Delete, F1-F12, Num0-Num9) or a virtual-key code (decimal or 0x..)
//   type TEXT...                    types the rest of the line as keys on a US keyboard
//   window NAME X Y W H [program PATH] [colour RRGGBB] [title TEXT...]
//                                   adds another program's window, called NAME in later commands,
//                                   on top of the others but not active; its program file is
//                                   /usr/bin/NAME unless given ("program none": not known); its
//                                   colour C0C0C0 unless given; "title" takes the rest of the line
//   raise NAME | activate NAME | remove NAME   acts on such a window
//   shot FILE.png [X Y W H]         writes the screen (or that part of it) to a PNG file
//
// A program's snapshot executable may add commands of its own (SnapshotCommand in snapshot.h):
// each has a name that is none of the above, checks its words when the script is read, and runs
// either before the program starts or while it waits for input; --help lists them. The clock's
// (tools/snapshot/perchlin_snapshot_main.cpp):
//   setting NAME VALUE              before the start: the settings file holds the defaults with this
//                                   change (configatstart, secintime, onduringss, font, forecolor
//                                   RRGGBB, backcolor RRGGBB, screensaver FILE)
//   alarm HH:MM:SS AM|PM            arms the alarm for that time, as the configuration dialog does
//
// Errors name the script and the line: "demo.snap:4: click needs X and Y".
#include "script.h"

#include "driver/screen_mapping.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <sstream>

namespace platform::snapshot {

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The rest of `line` after the first `skip` words, blanks inside kept.
std::string Rest(const std::string& line, size_t skip) {
    size_t pos = 0;
    for (size_t i = 0; i < skip; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) return "";
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return "";
    }
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) return "";
    size_t end = line.find_last_not_of(" \t\r");
    return line.substr(pos, end - pos + 1);
}

bool Integer(const std::string& s, int64_t& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long n = std::strtoll(s.c_str(), &end, 0);
    if (*end != 0 || errno) return false;
    v = n;
    return true;
}

bool Int(const std::string& s, int& v) {
    int64_t n = 0;
    if (!Integer(s, n) || n < -1000000 || n > 1000000) return false;
    v = static_cast<int>(n);
    return true;
}

bool Colour(const std::string& s, Pixel& p) {
    std::string hex = s[0] == '#' ? s.substr(1) : s;
    if (hex.size() != 6) return false;
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    p = static_cast<Pixel>(std::strtoul(hex.c_str(), nullptr, 16));
    return true;
}

struct NamedKey {
    uint16_t vk;
    uint8_t ch;
};

const std::map<std::string, NamedKey>& KeyNames() {
    static const std::map<std::string, NamedKey> names = [] {
        std::map<std::string, NamedKey> m = {
            {"esc", {0x1B, 0x1B}},   {"escape", {0x1B, 0x1B}}, {"enter", {0x0D, '\r'}},  {"return", {0x0D, '\r'}},
            {"space", {0x20, ' '}},  {"tab", {0x09, '\t'}},    {"backspace", {0x08, 8}}, {"left", {0x25, 0}},
            {"up", {0x26, 0}},       {"right", {0x27, 0}},     {"down", {0x28, 0}},      {"home", {0x24, 0}},
            {"end", {0x23, 0}},      {"pgup", {0x21, 0}},      {"pgdn", {0x22, 0}},      {"insert", {0x2D, 0}},
            {"delete", {0x2E, 0}},   {"shift", {0x10, 0}},     {"ctrl", {0x11, 0}},      {"alt", {0x12, 0}},
        };
        for (int i = 1; i <= 12; ++i) m[std::string("f").append(std::to_string(i))] = {static_cast<uint16_t>(0x70 + i - 1), 0};
        for (int i = 0; i <= 9; ++i) m[std::string("num").append(std::to_string(i))] = {static_cast<uint16_t>(0x60 + i), static_cast<uint8_t>('0' + i)};
        return m;
    }();
    return names;
}

const char* const kBuiltinCommands[] = {"screen", "scale", "monitor", "wallclock", "env",    "background", "start",  "advance",
                                         "click",  "dblclick",  "key",    "type",       "window", "raise",
                                         "activate", "remove",  "shot"};

struct LineParser {
    const std::string& line;
    int number;
    const std::string& source;
    std::string& error;
    const ExtraChecks& extra;

    bool Fail(const std::string& what) {
        error = source + (number > 0 ? std::string(":").append(std::to_string(number)) : "") + ": " + what;
        return false;
    }

    // Trailing words of click, dblclick and key: a button (mouse only) and modifier names.
    bool Modifiers(const std::vector<std::string>& words, size_t from, bool mouse, Command& c) {
        for (size_t i = from; i < words.size(); ++i) {
            std::string w = Lower(words[i]);
            if (w == "shift") c.modifiers |= kModShift;
            else if (w == "ctrl" || w == "control") c.modifiers |= kModControl;
            else if (w == "alt" && !mouse) c.modifiers |= kModAlt;
            else if (mouse && w == "left") c.button = MouseButton::Left;
            else if (mouse && w == "right") c.button = MouseButton::Right;
            else return Fail("unexpected \"" + words[i] + "\" (" + (mouse ? "left, right, shift or ctrl" : "shift, ctrl or alt") + ")");
        }
        return true;
    }

    bool Key(const std::string& word, Command& c) {
        std::string w = Lower(word);
        if (w.size() == 1 && std::isalnum(static_cast<unsigned char>(w[0]))) {
            c.vk = static_cast<uint16_t>(std::toupper(static_cast<unsigned char>(w[0])));
            c.ch = static_cast<uint8_t>(w[0]);
            return true;
        }
        auto it = KeyNames().find(w);
        if (it != KeyNames().end()) {
            c.vk = it->second.vk;
            c.ch = it->second.ch;
            return true;
        }
        int64_t vk = 0;
        if (Integer(word, vk) && vk > 0 && vk < 256) {
            c.vk = static_cast<uint16_t>(vk);
            return true;
        }
        return Fail("unknown key \"" + word + "\"");
    }

    bool Parse(std::vector<Command>& out) {
        std::vector<std::string> words = Words(line);
        if (words.empty() || words[0][0] == '#') return true;
        std::string verb = Lower(words[0]);
        Command c;
        c.line = number;
        size_t n = words.size();
        if (verb == "screen") {
            c.kind = Command::Kind::Screen;
            if (n != 3 || !Int(words[1], c.size.width) || !Int(words[2], c.size.height) || c.size.width <= 0 ||
                c.size.height <= 0 || c.size.width > 8192 || c.size.height > 8192)
                return Fail("screen needs a width and a height (1-8192)");
        } else if (verb == "scale") {
            c.kind = Command::Kind::Scale;
            if (n != 2 || !Int(words[1], c.factor) || c.factor < 1 || c.factor > ScreenMapping::kMaxFactor)
                return Fail("scale needs a whole factor (1-" + std::to_string(ScreenMapping::kMaxFactor) + ")");
        } else if (verb == "monitor") {
            c.kind = Command::Kind::Monitor;
            int x, y, w, h;
            if (n != 5 || !Int(words[1], x) || !Int(words[2], y) || !Int(words[3], w) || !Int(words[4], h) || w <= 0 || h <= 0)
                return Fail("monitor needs X Y W H, of a positive size");
            c.rect = Rect::FromSize(x, y, w, h);
        } else if (verb == "wallclock") {
            c.kind = Command::Kind::Wallclock;
            std::tm tm{};
            if (n != 3 || std::sscanf((words[1] + " " + words[2]).c_str(), "%d-%d-%d %d:%d:%d", &tm.tm_year, &tm.tm_mon,
                                      &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tm.tm_sec) != 6 ||
                tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 ||
                tm.tm_min > 59 || tm.tm_sec > 59 || tm.tm_year < 1970 || tm.tm_year > 2100)
                return Fail("wallclock needs YYYY-MM-DD HH:MM:SS (UTC)");
            tm.tm_year -= 1900;
            tm.tm_mon -= 1;
            c.ms = static_cast<int64_t>(timegm(&tm)) * 1000;
        } else if (verb == "env") {
            c.kind = Command::Kind::Env;
            if (n < 2) return Fail("env needs a name");
            c.name = words[1];
            c.text = Rest(line, 2);
        } else if (verb == "background") {
            c.kind = Command::Kind::Background;
            if (n != 2 || !Colour(words[1], c.colour)) return Fail("background needs a colour RRGGBB");
        } else if (verb == "start") {
            c.kind = Command::Kind::Start;
            c.text = Rest(line, 1);
        } else if (verb == "advance") {
            c.kind = Command::Kind::Advance;
            if (n != 2 || !Integer(words[1], c.ms) || c.ms < 0 || c.ms > 366LL * 24 * 3600 * 1000)
                return Fail("advance needs a number of milliseconds (0 up to a year)");
        } else if (verb == "click" || verb == "dblclick") {
            c.kind = verb == "click" ? Command::Kind::Click : Command::Kind::DoubleClick;
            if (n < 3 || !Int(words[1], c.point.x) || !Int(words[2], c.point.y)) return Fail(verb + " needs X and Y");
            if (!Modifiers(words, 3, true, c)) return false;
        } else if (verb == "key") {
            c.kind = Command::Kind::Key;
            if (n < 2) return Fail("key needs a key");
            if (!Key(words[1], c) || !Modifiers(words, 2, false, c)) return false;
            if (c.ch && std::isalpha(c.ch)) c.ch = static_cast<uint8_t>((c.modifiers & kModShift) ? std::toupper(c.ch) : c.ch);
            if (c.modifiers & (kModControl | kModAlt)) c.ch = 0;
        } else if (verb == "type") {
            c.kind = Command::Kind::Type;
            c.text = Rest(line, 1);
            if (c.text.empty()) return Fail("type needs text");
        } else if (verb == "window") {
            c.kind = Command::Kind::Window;
            int x, y, w, h;
            if (n < 6 || !Int(words[2], x) || !Int(words[3], y) || !Int(words[4], w) || !Int(words[5], h) || w <= 0 || h <= 0)
                return Fail("window needs NAME X Y W H");
            c.name = words[1];
            c.rect = Rect::FromSize(x, y, w, h);
            c.program = std::string("/usr/bin/" + c.name);
            c.colour = 0xC0C0C0;
            for (size_t i = 6; i < n; ++i) {
                std::string option = Lower(words[i]);
                if (option == "program" && i + 1 < n) {
                    ++i;
                    if (Lower(words[i]) == "none") c.program.reset();
                    else c.program = words[i];
                } else if ((option == "colour" || option == "color") && i + 1 < n) {
                    if (!Colour(words[++i], c.colour)) return Fail("window colour needs RRGGBB");
                } else if (option == "title") {
                    c.text = Rest(line, i + 1);
                    break;
                } else {
                    return Fail("unexpected \"" + words[i] + "\" (program PATH, colour RRGGBB or title TEXT)");
                }
            }
        } else if (verb == "raise" || verb == "activate" || verb == "remove") {
            c.kind = verb == "raise" ? Command::Kind::Raise : verb == "activate" ? Command::Kind::Activate : Command::Kind::Remove;
            if (n != 2) return Fail(verb + " needs the name of a window");
            c.name = words[1];
        } else if (verb == "shot") {
            c.kind = Command::Kind::Shot;
            if (n != 2 && n != 6) return Fail("shot needs FILE.png and optionally X Y W H");
            c.path = words[1];
            if (n == 6) {
                int x, y, w, h;
                if (!Int(words[2], x) || !Int(words[3], y) || !Int(words[4], w) || !Int(words[5], h) || w <= 0 || h <= 0)
                    return Fail("shot's crop needs X Y W H with a positive size");
                c.crop = Rect::FromSize(x, y, w, h);
            }
        } else if (auto it = extra.find(verb); it != extra.end()) {
            c.kind = Command::Kind::Extra;
            c.name = verb;
            c.args.assign(words.begin() + 1, words.end());
            c.text = Rest(line, 1);
            std::string wrong = it->second ? it->second(c.args) : "";
            if (!wrong.empty()) return Fail(wrong);
        } else {
            return Fail("unknown command \"" + words[0] + "\"");
        }
        out.push_back(std::move(c));
        return true;
    }
};

}  // namespace

bool IsBuiltinCommand(const std::string& name) {
    for (const char* builtin : kBuiltinCommands)
        if (name == builtin) return true;
    return false;
}

bool ParseLine(const std::string& line, int number, const std::string& source, std::vector<Command>& out,
               std::string& error, const ExtraChecks& extra) {
    LineParser p{line, number, source, error, extra};
    return p.Parse(out);
}

bool ParseScript(const std::string& text, const std::string& source, std::vector<Command>& out, std::string& error,
                 const ExtraChecks& extra) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!ParseLine(line, number, source, out, error, extra)) return false;
    }
    return true;
}

}  // namespace platform::snapshot
