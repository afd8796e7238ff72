// What `testprog --help` and `testprog --version` print.
#include "main/program_info.h"

const platform::ProgramInfo& platform::LinkedProgramInfo() {
    static const ProgramInfo info = {
        "testprog 1\n",
        "Usage: testprog [--help | --version | SETTING...]\n"
        "The platform's test program; its settings are read by its WINMAIN.\n",
    };
    return info;
}
