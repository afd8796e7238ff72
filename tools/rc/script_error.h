// Resource compiler: a fault in a resource script, with the file and line it was found at, and
// the one-line form in which it is reported.
#pragma once

#include <stdexcept>
#include <string>

namespace rc {

struct Location {
    std::string file;
    int line = 0;
};

class ScriptError : public std::runtime_error {
public:
    ScriptError(Location where, const std::string& what) : std::runtime_error(what), where_(std::move(where)) {}
    const Location& where() const { return where_; }
    // "FILE:LINE: error: what is wrong", the form compilers and editors understand (no LINE when
    // the fault concerns the whole file).
    std::string Describe() const;

private:
    Location where_;
};

inline std::string ScriptError::Describe() const {
    std::string line = where_.line > 0 ? std::string(":").append(std::to_string(where_.line)) : "";
    return where_.file + line + ": error: " + what();
}

}  // namespace rc
