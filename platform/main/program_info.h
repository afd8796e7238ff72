// What a program on the platform says about itself on the command line: `--help` and `--version`
// print these and end before the program starts. Each program linked with the platform's main()
// defines LinkedProgramInfo() once.
#pragma once

namespace platform {

struct ProgramInfo {
    const char* version;  // the whole --version text, e.g. "perchlin 1.0\n"
    const char* usage;    // the whole --help text
};

const ProgramInfo& LinkedProgramInfo();

}  // namespace platform
