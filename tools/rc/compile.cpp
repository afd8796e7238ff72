// Resource compiler: from the script to the resources: preprocess, split, tokenize, parse, then
// read each icon file and check that no resource name is defined twice.
#include "compile.h"

#include <cctype>
#include <fstream>
#include <iterator>

#include "lexer.h"
#include "parser.h"
#include "resources/image/icon_file.h"

namespace rc {

namespace {

// Turns script text into a Compiled: the resources and the files they were made from.
// CompileScript preprocesses the script and passes the text to CompilePreprocessed, which splits
// it into lines for Build. Build tokenizes and parses, checks the names, then loads each icon
// through FindFile and ReadBytes. Faults found here are thrown as a ScriptError carrying a place
// in the script, so no partial result is returned.
std::string DirectoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

bool ReadBytes(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// An icon file is looked for beside the file that names it, then in each include directory.
std::string FindFile(const std::string& file, const Location& where, const std::vector<std::string>& dirs) {
    std::vector<std::string> candidates;
    if (!file.empty() && file.front() == '/') {
        // An absolute path is tried as it stands; the include directories are not searched for it.
        candidates.push_back(file);
    } else {
        // Uses the file the statement stands in, so an icon named in an included script is looked
        // for beside that script and not beside the main one.
        candidates.push_back(DirectoryOf(where.file) + "/" + file);
        for (const std::string& d : dirs) candidates.push_back(d + "/" + file);
    }
    // The first candidate that opens wins, so the order of the include directories matters.
    for (const std::string& c : candidates)
        if (std::ifstream(c, std::ios::binary)) return c;
    throw ScriptError(where, "cannot open the icon file '" + file + "'");
}

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for negative values, which a plain char can hold
    // for bytes above 0x7F.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Resource names are looked up without regard to case, so two that differ only in case clash.
template <typename Statement>
void CheckUnique(const std::vector<Statement>& statements, const char* type) {
    for (size_t i = 0; i < statements.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (SameName(statements[i].name, statements[j].name))
                throw ScriptError(statements[i].where,
                                  std::string(type) + " resource '" + statements[i].name + "' is defined twice (first at " +
                                      statements[j].where.file + ":" + std::to_string(statements[j].where.line) + ")");
}

Compiled Build(const SourceText& source, const std::string& script_path, const std::vector<std::string>& dirs) {
    Script script = ParseScript(Tokenize(source, script_path));
    // Names are checked before any icon file is opened. The two kinds are checked apart, so an
    // icon and a dialog may share a name.
    CheckUnique(script.icons, "ICON");
    CheckUnique(script.dialogs, "DIALOG");

    Compiled out;
    out.dependencies = source.files_read;
    for (const IconStatement& icon : script.icons) {
        std::string path = FindFile(icon.file, icon.where, dirs);
        std::vector<uint8_t> bytes;
        if (!ReadBytes(path, bytes)) throw ScriptError(icon.where, "cannot read the icon file '" + path + "'");
        platform::icons::IconError error;
        std::optional<platform::IconImage> image = platform::icons::ReadIcoFile(bytes, error);
        if (!image) throw ScriptError(icon.where, "icon file '" + path + "': " + error.message);
        // Icons keep the order of the script, and the image is moved to avoid copying its pixels.
        out.resources.icons.push_back({icon.name, std::move(*image)});
        // The path that was found is recorded, not the name in the script. A file used by two
        // icons is listed twice.
        out.dependencies.push_back(path);
    }
    // The loop variable is not const so that the dialog can be moved out; `script` is not used
    // after this.
    for (DialogStatement& dialog : script.dialogs)
        out.resources.dialogs.push_back({dialog.name, std::move(dialog.dialog)});
    return out;
}

}  // namespace

Compiled CompilePreprocessed(const std::string& preprocessed, const std::string& script_path,
                             const std::vector<std::string>& search_dirs) {
    return Build(SplitPreprocessed(preprocessed, script_path), script_path, search_dirs);
}

Compiled CompileScript(const std::string& script_path, const CompileOptions& options) {
    // Tested before the preprocessor runs, so a missing script is reported as a ScriptError that
    // names it.
    if (!std::ifstream(script_path)) throw ScriptError({script_path, 0}, "cannot open the resource script");
    std::string output = Preprocess(script_path, options.preprocess);
    return CompilePreprocessed(output, script_path, options.preprocess.include_dirs);
}

}  // namespace rc
