// Fuzz target: the resource compiler's reading of a script (lines, tokens, statements). Any text
// either parses, with every statement named and placed on a line of the script, or is refused with
// one "FILE:LINE: error: ..." message that points into the script. Line markers are read too.
#include <string>

#include "fuzz_check.h"
#include "lexer.h"
#include "parser.h"
#include "source_lines.h"

namespace {

const std::string kScript = "fuzz.rc";

// The script's lines as the preprocessor would hand them over without markers: numbered from 1.
rc::SourceText LinesOf(const std::string& text, int& count) {
    rc::SourceText source;
    count = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        ++count;
        source.lines.push_back({{kScript, count}, text.substr(pos, end - pos)});
        pos = end + 1;
    }
    return source;
}

bool OnALine(const rc::Location& where, int lines) {
    return where.file == kScript && where.line >= 1 && where.line <= (lines > 0 ? lines : 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The markers' reader: every line it keeps came from the text, and without markers each keeps
    // its own number.
    rc::SourceText split = rc::SplitPreprocessed(text, kScript);
    bool has_markers = text.find('#') != std::string::npos;
    for (const rc::SourceLine& line : split.lines) {
        FUZZ_CHECK(text.find(line.text) != std::string::npos, "a kept line is a line of the text");
        if (!has_markers) FUZZ_CHECK(line.where.file == kScript && line.where.line >= 1, "lines count from 1");
    }

    int lines = 0;
    rc::SourceText source = LinesOf(text, lines);
    try {
        rc::Script script = rc::ParseScript(rc::Tokenize(source, kScript));
        for (const rc::IconStatement& icon : script.icons) {
            FUZZ_CHECK(!icon.name.empty() && !icon.file.empty(), "an icon has a name and a file");
            FUZZ_CHECK(OnALine(icon.where, lines), "an icon statement is on a line of the script");
        }
        for (const rc::DialogStatement& dialog : script.dialogs) {
            FUZZ_CHECK(!dialog.name.empty(), "a dialog has a name");
            FUZZ_CHECK(OnALine(dialog.where, lines), "a dialog statement is on a line of the script");
        }
    } catch (const rc::ScriptError& e) {
        FUZZ_CHECK(OnALine(e.where(), lines), "a fault is reported at a line of the script");
        const std::string prefix = kScript + ":" + std::to_string(e.where().line) + ": error: ";
        const std::string message = e.Describe();
        FUZZ_CHECK(message.compare(0, prefix.size(), prefix) == 0 && message.size() > prefix.size(),
                   "a fault reads FILE:LINE: error: what");
        FUZZ_CHECK(message.find('\n') == std::string::npos, "a fault is one line");
    }
    return 0;
}
