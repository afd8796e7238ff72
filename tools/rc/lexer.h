// Resource compiler: the tokens of a resource script (after preprocessing): names, numbers,
// strings and punctuation, each with its location.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "source_lines.h"

namespace rc {

struct Token {
    enum class Kind { Name, Number, String, Punct, End };
    Kind kind = Kind::End;
    std::string text;     // a name as written; a string's value (escapes applied); the punctuation
    std::string raw;      // a string's characters as written between the quotes ("" made ")
    uint32_t number = 0;  // a number's value (modulo 2^32, as the resource compiler's 32-bit words)
    bool space_before = false;  // whitespace or a line break precedes the token
    Location where;
};

// Splits the lines into tokens, ending with one End token (located after the last line).
// Unterminated strings, bad numbers and stray characters throw a ScriptError.
std::vector<Token> Tokenize(const SourceText& source, const std::string& script_path);

// Describes a token for a message: 'NAME', "string", the number, or "the end of the script".
std::string DescribeToken(const Token& token);

}  // namespace rc
