// Resource compiler: running the C preprocessor (as a child process, its messages on our stderr)
// and mapping its output back to files and lines through the line markers.
#include "source_lines.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>

extern char** environ;

namespace rc {

namespace {

bool IsCHeaderOrSource(const std::string& path) {
    size_t dot = path.rfind('.');
    // A dot with a slash after it belongs to a directory: "v1.h/app" has no extension.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == "h" || ext == "hpp" || ext == "hh" || ext == "c" || ext == "cpp";
}

// Reads `# 12 "file" 1 3` (the GNU form) or `#line 12 "file"`; false for any other line.
bool ParseLineMarker(const std::string& text, int& line, std::string& file) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= text.size() || text[i] != '#') return false;
    ++i;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (text.compare(i, 4, "line") == 0) i += 4;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    line = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        // Keeps line * 10 + 9 within an int. The caller then drops the text like any other
        // directive.
        if (line > (INT_MAX - 9) / 10) return false;  // no preprocessor numbers lines that far
        line = line * 10 + (text[i++] - '0');
    }
    while (i < text.size() && text[i] == ' ') ++i;
    // Leaves file untouched, so the caller must pass in the current name.
    if (i >= text.size() || text[i] != '"') return true;  // same file
    std::string name;
    for (++i; i < text.size() && text[i] != '"'; ++i) {
        // A backslash stands for the character after it, so an escaped quote does not end the
        // name.
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        name += text[i];
    }
    file = name;
    return true;
}

// An empty line counts as blank, since all_of is true for an empty range.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

SourceText SplitPreprocessed(const std::string& output, const std::string& script_path) {
    SourceText out;
    out.files_read.push_back(script_path);
    std::string file = script_path;
    int line = 1;
    size_t pos = 0;
    while (pos < output.size()) {
        size_t end = output.find('\n', pos);
        // The last line may lack its line break; pos then passes the end and the loop stops.
        if (end == std::string::npos) end = output.size();
        std::string text = output.substr(pos, end - pos);
        pos = end + 1;
        if (!text.empty() && text.back() == '\r') text.pop_back();

        int marker_line = 0;
        std::string marker_file = file;
        if (ParseLineMarker(text, marker_line, marker_file)) {
            // A marker numbers the line after it, so it must not be counted itself. After # 12
            // "a.rc" the next line is a.rc:12 and the one after it a.rc:13.
            file = marker_file;
            line = marker_line;
            // Names such as <built-in> are the preprocessor's own and no files.
            bool real_file = !file.empty() && file.front() != '<';
            if (real_file && std::find(out.files_read.begin(), out.files_read.end(), file) == out.files_read.end())
                out.files_read.push_back(file);
            continue;
        }
        // Other directives that survive preprocessing (#pragma, #ident) concern no resource.
        size_t first = text.find_first_not_of(" \t");
        bool directive = first != std::string::npos && text[first] == '#';
        if (!directive && !IsBlank(text) && !IsCHeaderOrSource(file)) out.lines.push_back({{file, line}, text});
        // Dropped lines count too, or the locations after them would be too low.
        ++line;
    }
    return out;
}

std::string Preprocess(const std::string& script_path, const PreprocessOptions& options) {
    // The -x c is needed because the compiler would not take a .rc file for C source by its
    // extension.
    std::vector<std::string> args = {options.compiler, "-E", "-x", "c", "-DRC_INVOKED"};
    for (const std::string& d : options.defines) args.push_back("-D" + d);
    for (const std::string& dir : options.include_dirs) args.push_back("-I" + dir);
    args.push_back(script_path);

    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) throw ScriptError({script_path, 0}, "cannot create a pipe for the preprocessor");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The order matters: the write end is copied to standard output before both original
    // descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must not change until the child is
    // started.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Returns the error number instead of setting errno, hence strerror(spawned) below.
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go, or read would never see the end of the output.
    close(pipe_fds[1]);
    if (spawned != 0) {
        close(pipe_fds[0]);
        throw ScriptError({script_path, 0}, "cannot run the preprocessor '" + options.compiler + "': " +
                                                std::strerror(spawned));
    }
    std::string output;
    char buf[65536];
    // Reads everything before waiting: a child with more output than the pipe holds would block,
    // and waiting first would hang both.
    for (;;) {
        ssize_t n = read(pipe_fds[0], buf, sizeof buf);
        if (n > 0) output.append(buf, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR) break;
    }
    close(pipe_fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal counts as failed as well.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw ScriptError({script_path, 0}, "the preprocessor failed (see its messages above)");
    return output;
}

}  // namespace rc
