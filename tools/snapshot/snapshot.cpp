// The snapshot tool's runner: parses every line first, then plays the commands on a virtual desktop.
#include "snapshot.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>

#include "base/resource_set.h"
#include "driver/virtual/virtual_desktop.h"
#include "png_writer.h"
#include "script.h"

namespace platform {

namespace {

using snapshot::Command;

// Parses all input into one list of commands, then plays it on a virtual desktop and stops at the
// first failure. SnapshotMain checks the program's own commands, collects script files and -e
// lines in argument order, and hands the list to a Runner, whose Run passes each command to Do.
// The flag started_ splits a run in two: set-up commands are refused once it is set, while time,
// input and shot commands start the program themselves if no start line has. Errors come back as
// one string that begins with the command's origin.
class Runner {
public:
    // The map is kept by reference and its pointers lead into the caller's vector, so both must
    // outlive the Runner.
    Runner(std::function<void(VirtualDesktop&)> before_start, const std::map<std::string, const SnapshotCommand*>& extra)
        : before_start_(std::move(before_start)), extra_(extra) {}

    // Runs every command; false with `error` set when one cannot be done.
    bool Run(const std::vector<Command>& commands, const std::map<int, std::string>& sources, std::string& error) {
        for (const Command& c : commands) {
            where_ = sources.at(c.line) + ": ";
            if (!Do(c, error)) return false;
        }
        return true;
    }

private:
    // Returns false in every case, so a caller can report and leave with one return statement.
    bool Fail(std::string& error, const std::string& what) {
        error = where_ + what;
        return false;
    }

    // Nothing sets started_ back to false, so set-up commands stay refused even after the program
    // has ended.
    bool Before(const char* what, std::string& error) {
        if (started_) return Fail(error, std::string(what) + " must come before the program starts");
        return true;
    }

    // Starts the program with an empty command line when no start line came first. The check for
    // an ended program follows the start, so one that has already ended by then is reported with
    // its exit code too.
    bool EnsureRunning(std::string& error) {
        if (!started_) Start("");
        if (!desktop_.Running())
            return Fail(error, "the program has ended (exit code " + std::to_string(desktop_.ExitCode()) + ")");
        return true;
    }

    void Start(const std::string& command_line) {
        // The hook must see the desktop before the program does. It runs at most once, since
        // callers reach Start only while started_ is false.
        if (before_start_) before_start_(desktop_);
        started_ = true;
        desktop_.StartProgram(ProgramResources(), command_line);
    }

    bool Do(const Command& c, std::string& error) {
        switch (c.kind) {
            case Command::Kind::Screen:
                if (!Before("screen", error)) return false;
                desktop_.SetScreenSize(c.size);
                return true;
            case Command::Kind::Scale:
                if (!Before("scale", error)) return false;
                desktop_.SetScale(c.factor);
                return true;
            case Command::Kind::Monitor:
                if (!Before("monitor", error)) return false;
                desktop_.SetPrimaryMonitor(c.rect);
                return true;
            case Command::Kind::Wallclock:
                if (!Before("wallclock", error)) return false;
                desktop_.SetWallClockMs(c.ms);
                return true;
            case Command::Kind::Env:
                if (!Before("env", error)) return false;
                // The last argument makes setenv replace a value that is already set. The change
                // is to this process's own environment.
                if (setenv(c.name.c_str(), c.text.c_str(), 1) != 0) return Fail(error, "cannot set " + c.name);
                // Rereads TZ, so that an env line naming it affects local time conversions from
                // here on.
                tzset();
                return true;
            case Command::Kind::Background:
                // Has no Before check, so the colour can also change between two shots.
                desktop_.SetBackground(c.colour);
                return true;
            case Command::Kind::Start:
                // Fails after an advance, click, key or shot line as well, because those have
                // already started the program.
                if (!Before("start", error)) return false;
                Start(c.text);
                return true;
            case Command::Kind::Advance:
                if (!EnsureRunning(error)) return false;
                desktop_.Advance(c.ms);
                return true;
            case Command::Kind::Click:
                if (!EnsureRunning(error)) return false;
                desktop_.Click(c.point, c.button, c.modifiers);
                return true;
            case Command::Kind::DoubleClick:
                if (!EnsureRunning(error)) return false;
                desktop_.DoubleClick(c.point, c.button, c.modifiers);
                return true;
            case Command::Kind::Key:
                if (!EnsureRunning(error)) return false;
                desktop_.Key(c.vk, c.modifiers, c.ch);
                return true;
            case Command::Kind::Type:
                if (!EnsureRunning(error)) return false;
                desktop_.Type(c.text);
                return true;
            case Command::Kind::Window:
                // The name is the key by which later raise, activate and remove lines find the
                // window; a second use would overwrite the first handle. After a remove the name
                // is free again.
                if (windows_.count(c.name)) return Fail(error, "there is already a window called " + c.name);
                windows_[c.name] = desktop_.AddWindow(c.rect, c.program, c.colour, c.text);
                // Lets the program respond to the new window before the next command. Before the
                // start there is nothing to run, and the window is simply there when the program
                // comes up.
                if (started_) desktop_.RunUntilIdle();
                return true;
            case Command::Kind::Raise:
            case Command::Kind::Activate:
            case Command::Kind::Remove: {
                auto it = windows_.find(c.name);
                if (it == windows_.end()) return Fail(error, "no window called " + c.name);
                if (c.kind == Command::Kind::Raise) desktop_.Raise(it->second);
                else if (c.kind == Command::Kind::Activate) desktop_.Activate(it->second);
                else {
                    desktop_.Remove(it->second);
                    // Drops the handle with the window, so a later line using this name gets "no
                    // window called" instead of a stale handle.
                    windows_.erase(it);
                }
                // These commands still work on the desktop after the program has ended; only the
                // run is skipped.
                if (started_ && desktop_.Running()) desktop_.RunUntilIdle();
                return true;
            }
            case Command::Kind::Shot:
                return Shot(c, error);
            case Command::Kind::Extra:
                return Extra(c, error);
        }
        // Reached only by a kind outside the cases above, as each of them returns.
        return Fail(error, "unknown command");
    }

    bool Extra(const Command& c, std::string& error) {
        // Throws for a name missing from the map, so it relies on the parser accepting only names
        // from the checks, which SnapshotMain fills with the same keys.
        const SnapshotCommand& command = *extra_.at(c.name);
        // A before_start command must not start the program, so it gets the Before check; the
        // others start it when needed and require it to be running.
        if (command.before_start) {
            if (!Before(c.name.c_str(), error)) return false;
        } else if (!EnsureRunning(error)) {
            return false;
        }
        // An empty run function is turned into an error message rather than called; an empty
        // result means success.
        std::string wrong = command.run ? command.run(desktop_, c.args) : c.name + " cannot be done here";
        if (!wrong.empty()) return Fail(error, wrong);
        if (started_ && desktop_.Running()) desktop_.RunUntilIdle();
        return true;
    }

    bool Shot(const Command& c, std::string& error) {
        // Uses the start alone rather than EnsureRunning, so a picture can still be taken after
        // the program has ended.
        if (!started_) Start("");
        Surface screen = desktop_.Screen();
        if (c.crop) {
            Rect r = c.crop->Intersect(screen.Bounds());
            // Intersect trims what sticks out, so any difference means the crop was not wholly on
            // the screen. On a screen 640 wide, a crop with its right edge at 700 is trimmed to
            // 640 and refused.
            if (r != *c.crop) return Fail(error, "the crop lies outside the screen");
            Surface part(r.Width(), r.Height());
            // Shifts the crop's corner to 0,0: with r.left at 10, column 0 of the part is column
            // 10 of the screen.
            for (int y = 0; y < r.Height(); ++y)
                for (int x = 0; x < r.Width(); ++x) part.Set(x, y, screen.At(r.left + x, r.top + y));
            screen = std::move(part);
        }
        std::string png_error;
        if (!WritePng(c.path, screen, png_error)) return Fail(error, png_error);
        return true;
    }

    VirtualDesktop desktop_;
    std::function<void(VirtualDesktop&)> before_start_;
    const std::map<std::string, const SnapshotCommand*>& extra_;
    bool started_ = false;
    // Script names to the handles of windows still on the desktop.
    std::map<std::string, NativeWindow> windows_;
    std::string where_;
};

// Returns the exit code for a bad command line, so callers can return its result directly; -h and
// --help end with 2 as well.
int Usage(const std::vector<SnapshotCommand>& extra) {
    std::fprintf(stderr,
                 "usage: snapshot [SCRIPT] [-e LINE]...\n"
                 "  runs the program on a virtual desktop through the script's lines, then each -e line;\n"
                 "  see the comment at the top of tools/snapshot/script.cpp for the commands\n");
    if (!extra.empty()) std::fprintf(stderr, "this program's own commands:\n");
    for (const SnapshotCommand& c : extra)
        std::fprintf(stderr, "  %s %s\n      %s%s\n", c.name.c_str(), c.usage.c_str(), c.help.c_str(),
                     c.before_start ? " (before the program starts)" : "");
    return 2;
}

}  // namespace

int SnapshotMain(int argc, char** argv, std::function<void(VirtualDesktop&)> before_start,
                 const std::vector<SnapshotCommand>& extra) {
    snapshot::ExtraChecks checks;
    std::map<std::string, const SnapshotCommand*> by_name;
    for (const SnapshotCommand& c : extra) {
        bool lower = !c.name.empty();
        // The casts keep characters above 127 from reaching the ctype functions as negative
        // values. "set-time" passes, while "SetTime" and "set time" are refused.
        for (char ch : c.name) lower = lower && !std::isupper(static_cast<unsigned char>(ch)) && !std::isspace(static_cast<unsigned char>(ch));
        if (!lower || snapshot::IsBuiltinCommand(c.name) || by_name.count(c.name)) {
            std::fprintf(stderr, "snapshot: the program's command \"%s\" is not one lower-case word, is the tool's own or is given twice\n", c.name.c_str());
            return 2;
        }
        by_name[c.name] = &c;
        checks[c.name] = c.check;
    }
    std::vector<Command> commands;
    std::map<int, std::string> sources;  // a unique line key for each command's origin
    int key = 0;
    std::string error;
    // Parses text line by line onto the shared list. Lines from -e pass number 0, which keeps a
    // line number out of their errors.
    auto add = [&](const std::string& text, const std::string& name, bool numbered) {
        std::istringstream in(text);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::vector<Command> parsed;
            if (!snapshot::ParseLine(line, numbered ? number : 0, name, parsed, error, checks)) return false;
            for (Command& c : parsed) {
                c.line = ++key;
                sources[key] = numbered ? name + ":" + std::to_string(number) : name;
                commands.push_back(std::move(c));
            }
        }
        return true;
    };
    bool any = false;
    int expression = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") return Usage(extra);
        if (arg == "-e") {
            if (i + 1 >= argc) return Usage(extra);
            ++expression;
            if (!add(argv[++i], "-e " + std::to_string(expression), false)) {
                std::fprintf(stderr, "snapshot: %s\n", error.c_str());
                return 2;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage(extra);
        } else {
            std::ifstream in(arg);
            if (!in) {
                std::fprintf(stderr, "snapshot: cannot read the script %s\n", arg.c_str());
                return 2;
            }
            std::stringstream text;
            text << in.rdbuf();
            if (!add(text.str(), arg, true)) {
                std::fprintf(stderr, "snapshot: %s\n", error.c_str());
                return 2;
            }
        }
        // Counts arguments, not commands: a script holding only comments is accepted and the run
        // succeeds with nothing to do.
        any = true;
    }
    if (!any) return Usage(extra);

    Runner runner(std::move(before_start), by_name);
    // Nothing has run before this point, so a mistake in any input gives 2 with no picture
    // written; from here on a failure gives 1, and earlier shots stay on disk.
    if (!runner.Run(commands, sources, error)) {
        std::fprintf(stderr, "snapshot: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace platform
