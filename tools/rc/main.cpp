// perchlin-rc: the resource compiler. Compiles a resource script (ICON and DIALOG statements, the
// C preprocessor run first) into C++ defining platform::ProgramResources().
//   perchlin-rc --cc COMPILER [-I DIR]... [-D NAME[=VALUE]]... -o OUT.cpp [--depfile OUT.d] SCRIPT.rc
// A fault is reported as "FILE:LINE: error: ..." and ends it with status 1, writing nothing.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "compile.h"
#include "emit.h"

namespace {

int Usage(const std::string& why) {
    std::cerr << "perchlin-rc: " << why << "\n"
              << "usage: perchlin-rc --cc COMPILER [-I DIR]... [-D NAME]... -o OUT.cpp [--depfile OUT.d] SCRIPT.rc\n";
    return 2;
}

// Writes through a temporary file, so a failed run never leaves a half-written output behind.
bool WriteFile(const std::string& path, const std::string& text) {
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        if (!out.flush()) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    rc::CompileOptions options;
    std::string output, depfile, script;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const std::string& flag) -> std::string {
            if (a.size() > flag.size() && a.compare(0, flag.size(), flag) == 0) return a.substr(flag.size());
            if (i + 1 >= argc) return {};
            return argv[++i];
        };
        if (a == "--cc") options.preprocess.compiler = value("--cc");
        else if (a.rfind("-I", 0) == 0) options.preprocess.include_dirs.push_back(value("-I"));
        else if (a.rfind("-D", 0) == 0) options.preprocess.defines.push_back(value("-D"));
        else if (a == "-o") output = value("-o");
        else if (a == "--depfile") depfile = value("--depfile");
        else if (!a.empty() && a[0] == '-') return Usage("unknown option " + a);
        else if (script.empty()) script = a;
        else return Usage("more than one script given");
    }
    if (script.empty() || output.empty()) return Usage("a script and -o are needed");
    if (options.preprocess.compiler.empty()) options.preprocess.compiler = "cc";

    try {
        rc::Compiled compiled = rc::CompileScript(script, options);
        if (!WriteFile(output, rc::EmitProgramResources(compiled.resources, script))) {
            std::cerr << "perchlin-rc: cannot write " << output << "\n";
            return 1;
        }
        if (!depfile.empty() && !WriteFile(depfile, rc::EmitDepfile(output, compiled.dependencies))) {
            std::cerr << "perchlin-rc: cannot write " << depfile << "\n";
            return 1;
        }
    } catch (const rc::ScriptError& e) {
        std::cerr << e.Describe() << "\n";
        return 1;
    }
    return 0;
}
