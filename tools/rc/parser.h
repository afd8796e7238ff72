// Resource compiler: the statements of a resource script. ICON statements name .ico files (read
// later, see compile.h); DIALOG statements give templates with their options and controls.
#pragma once

#include <string>
#include <vector>

#include "base/resource_set.h"
#include "lexer.h"

namespace rc {

struct IconStatement {
    std::string name;  // as written; a numbered resource is "#n"
    std::string file;  // as written, with '\' made '/'
    Location where;
};

struct DialogStatement {
    std::string name;
    platform::DialogTemplate dialog;
    Location where;
};

struct Script {
    std::vector<IconStatement> icons;
    std::vector<DialogStatement> dialogs;
};

// Parses the tokens of a script; the first fault throws a ScriptError.
Script ParseScript(std::vector<Token> tokens);

}  // namespace rc
