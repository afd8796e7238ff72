// The snapshot tool: its script, parsed into commands before anything runs, so a mistake on any
// line is reported (with the line) before the program starts.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/surface.h"
#include "driver/driver.h"

namespace platform::snapshot {

struct Command {
    enum class Kind {
        Screen,      // size: the screen size
        Scale,       // factor: each program pixel as factor x factor
        Monitor,     // rect: the primary monitor
        Wallclock,   // ms: the wall clock at start, milliseconds since 1970 UTC
        Env,         // name, text: an environment variable for the program
        Background,  // colour: the desktop's colour
        Start,       // text: the command line; starts the program
        Advance,     // ms
        Click,       // point, button, modifiers
        DoubleClick, // point, button, modifiers
        Key,         // vk, ch, modifiers
        Type,        // text
        Window,      // name, rect, program, colour, text (title): another program's window
        Raise,       // name
        Activate,    // name
        Remove,      // name
        Shot,        // path, crop (when given)
        Extra,       // name, args, text (the words after the name): one of the program's own commands
    };
    Kind kind = Kind::Advance;
    int line = 0;  // where it was written
    Size size;
    int factor = 1;
    int64_t ms = 0;
    std::string name;
    std::string text;
    Point point;
    MouseButton button = MouseButton::Left;
    unsigned modifiers = 0;
    uint16_t vk = 0;
    uint8_t ch = 0;
    Rect rect;
    std::optional<std::string> program;
    Pixel colour = 0;
    std::string path;
    std::optional<Rect> crop;
    std::vector<std::string> args;
};

// A program's own commands by name (lower case), each with the check of its arguments made when
// the script is read: it returns what is wrong with them, or "" when they are good.
using ExtraChecks = std::map<std::string, std::function<std::string(const std::vector<std::string>& args)>>;

// Whether `name` (lower case) is one of the tool's own commands, which a program's cannot replace.
bool IsBuiltinCommand(const std::string& name);

// Parses a script (one command a line). `source` names it in errors ("demo.snap", "-e 2").
// Returns false with `error` as "SOURCE:LINE: what is wrong".
bool ParseScript(const std::string& text, const std::string& source, std::vector<Command>& out, std::string& error,
                 const ExtraChecks& extra = {});

// Parses one line (without its newline); an empty or comment line gives no command. A `number` of 0
// leaves the line number out of errors (for a line given on the command line).
bool ParseLine(const std::string& line, int number, const std::string& source, std::vector<Command>& out,
               std::string& error, const ExtraChecks& extra = {});

}  // namespace platform::snapshot
