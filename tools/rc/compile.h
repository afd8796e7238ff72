// Resource compiler: a script from its file to the resources it defines: preprocessing, parsing,
// reading the icon files it names, and checking that no name is defined twice.
#pragma once

#include <string>
#include <vector>

#include "base/resource_set.h"
#include "source_lines.h"

namespace rc {

struct CompileOptions {
    PreprocessOptions preprocess;  // its include directories are also searched for icon files
};

struct Compiled {
    platform::ResourceSet resources;
    std::vector<std::string> dependencies;  // the script, the headers it included, the icon files
};

// Compiles the script at `script_path`; the first fault throws a ScriptError.
Compiled CompileScript(const std::string& script_path, const CompileOptions& options);

// The same on already preprocessed text (with line markers), for when no preprocessor is wanted.
Compiled CompilePreprocessed(const std::string& preprocessed, const std::string& script_path,
                             const std::vector<std::string>& search_dirs);

}  // namespace rc
