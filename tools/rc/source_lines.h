// Resource compiler: the preprocessed script as lines, each with the file and line it came from.
// Scripts go through the C preprocessor so that the program's headers give the identifiers; its
// line markers map every line back. Lines from C headers and sources (.h, .c) are left out: only
// their preprocessor definitions count, their declarations are no resource statements.
#pragma once

#include <string>
#include <vector>

#include "script_error.h"

namespace rc {

struct SourceLine {
    Location where;
    std::string text;
};

struct SourceText {
    std::vector<SourceLine> lines;        // the resource statements, in order
    std::vector<std::string> files_read;  // every file the preprocessor read, the script first
};

// Splits preprocessor output (with line markers) into located lines.
SourceText SplitPreprocessed(const std::string& output, const std::string& script_path);

struct PreprocessOptions {
    std::string compiler;                   // the C compiler, run as COMPILER -E -x c
    std::vector<std::string> include_dirs;  // -I
    std::vector<std::string> defines;       // -D (RC_INVOKED is always defined)
};

// Runs the preprocessor on `script_path`. The preprocessor's own messages go to stderr; a failure
// throws a ScriptError naming the script.
std::string Preprocess(const std::string& script_path, const PreprocessOptions& options);

}  // namespace rc
