// Resource compiler: splitting preprocessed lines into tokens.
// Strings take "" for a quote (the resource-script form) as well as the C escapes \" \\ \n \t \r
// \a \0 and octal/hex codes. Numbers are decimal or hexadecimal (0x), with an
// optional L or U suffix. A leading 0 is no octal mark: coordinates are often written 08.
#include "lexer.h"

#include <cctype>
#include <string_view>

namespace rc {

namespace {

// Cuts each preprocessed line into tokens, which carry their place in the script and whether
// whitespace came before them. Tokenize picks the kind of token from its first character and hands
// numbers and strings to ReadNumber and ReadString, which move the shared index `i` past what they
// consume. Tokens do not span lines. A character or literal that fits no rule throws a
// ScriptError, and a finished list ends with an End token.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Larger than any base in use, so the callers' "less than base" tests also reject characters
    // that are not digits.
    return 99;
}

// Expects text[i] to be a digit. A sign is not part of the number: Tokenize makes "-" a token of
// its own.
Token ReadNumber(std::string_view text, size_t& i, const Location& where) {
    size_t start = i;
    int base = 10;
    if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    size_t digits_start = i;
    uint64_t value = 0;
    while (i < text.size() && IsNameChar(text[i]) && DigitValue(text[i]) < base) {
        // Keeps the low 32 bits, so 0x100000001 becomes 1. Masking at each step also keeps the
        // 64-bit product from overflowing, however many digits there are.
        value = (value * base + DigitValue(text[i])) & 0xFFFFFFFFu;
        ++i;
    }
    // Catches "0x" with nothing usable behind it, which would otherwise pass as 0.
    bool no_digits = base == 16 && i == digits_start;
    while (i < text.size() && (text[i] == 'L' || text[i] == 'l' || text[i] == 'U' || text[i] == 'u')) ++i;
    // A number must not run straight into a name. In "12ab" the digits stop at "a", and the rest
    // is then skipped so that the message shows the whole word.
    if (no_digits || (i < text.size() && IsNameChar(text[i]))) {
        while (i < text.size() && IsNameChar(text[i])) ++i;
        throw ScriptError(where, "'" + std::string(text.substr(start, i - start)) + "' is not a number");
    }
    Token t;
    t.kind = Token::Kind::Number;
    // The spelling is kept with its prefix and suffix, so DescribeToken can show the number as it
    // was written.
    t.text = std::string(text.substr(start, i - start));
    t.number = static_cast<uint32_t>(value);
    return t;
}

// Expects text[i] to be the opening quote. `text` collects the decoded characters, while `raw`
// keeps escapes as they were spelled, for messages.
Token ReadString(std::string_view text, size_t& i, const Location& where) {
    Token t;
    t.kind = Token::Kind::String;
    ++i;  // the opening quote
    for (;;) {
        if (i >= text.size()) throw ScriptError(where, "a string is not closed on its line");
        char c = text[i];
        if (c == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
                t.text += '"';
                t.raw += '"';
                i += 2;
                continue;
            }
            ++i;
            return t;
        }
        // A backslash that ends the line has nothing to escape and is taken as it is; the next
        // turn then finds the string unclosed.
        if (c != '\\' || i + 1 >= text.size()) {
            t.text += c;
            t.raw += c;
            ++i;
            continue;
        }
        char e = text[i + 1];
        t.raw += c;
        t.raw += e;
        i += 2;
        switch (e) {
            case 'n': t.text += '\n'; break;
            case 't': t.text += '\t'; break;
            case 'r': t.text += '\r'; break;
            case 'a': t.text += '\a'; break;
            case '\\': t.text += '\\'; break;
            case '"': t.text += '"'; break;
            case '\'': t.text += '\''; break;
            case 'x': case 'X': {
                int value = 0, n = 0;
                // At most two digits are taken, unlike in C, so \x41B is the letter A followed by
                // B.
                while (n < 2 && i < text.size() && DigitValue(text[i]) < 16) {
                    value = value * 16 + DigitValue(text[i]);
                    t.raw += text[i++];
                    ++n;
                }
                if (n == 0) throw ScriptError(where, "\\x in a string needs hexadecimal digits");
                t.text += static_cast<char>(value);
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    int value = e - '0', n = 1;
                    while (n < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7') {
                        value = value * 8 + (text[i] - '0');
                        t.raw += text[i++];
                        ++n;
                    }
                    // Up to three octal digits can exceed a byte, and only the low 8 bits are
                    // kept: \101 is 65, the letter A, while \400 is 256 and becomes 0.
                    t.text += static_cast<char>(value & 0xFF);
                } else {
                    throw ScriptError(where, std::string("unknown escape \\") + e + " in a string");
                }
        }
    }
}

}  // namespace

std::vector<Token> Tokenize(const SourceText& source, const std::string& script_path) {
    std::vector<Token> tokens;
    // Gives the End token a place even when the source has no lines.
    Location last{script_path, 1};
    for (const SourceLine& line : source.lines) {
        std::string_view text = line.text;
        bool space = true;  // a line break counts as whitespace
        size_t i = 0;
        while (i < text.size()) {
            char c = text[i];
            if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
                space = true;
                ++i;
                continue;
            }
            Token t;
            // Must come before the name test, which would otherwise take the L as a name of its
            // own.
            if ((c == 'L' || c == 'l') && i + 1 < text.size() && text[i + 1] == '"') {
                ++i;  // L"...": a wide string in other compilers' scripts; the same text here
                t = ReadString(text, i, line.where);
            } else if (IsNameStart(c)) {
                size_t start = i;
                while (i < text.size() && IsNameChar(text[i])) ++i;
                t.kind = Token::Kind::Name;
                t.text = std::string(text.substr(start, i - start));
            } else if (std::isdigit(static_cast<unsigned char>(c))) {
                t = ReadNumber(text, i, line.where);
            } else if (c == '"') {
                t = ReadString(text, i, line.where);
            } else if (std::string_view(",|+-()~&*/{}.\\:").find(c) != std::string_view::npos) {
                t.kind = Token::Kind::Punct;
                t.text = std::string(1, c);
                ++i;
            } else {
                // Unprintable characters are shown by number, so a stray carriage return is
                // reported as "byte 13".
                std::string shown = std::isprint(static_cast<unsigned char>(c))
                                        ? std::string("'") + c + "'"
                                        : "byte " + std::to_string(static_cast<unsigned char>(c));
                throw ScriptError(line.where, "unexpected character " + shown);
            }
            // Set after the branches, because ReadString and ReadNumber replace the whole token.
            t.space_before = space;
            t.where = line.where;
            tokens.push_back(std::move(t));
            space = false;
        }
        // Blank lines count too, so the End token points at the last line of the source.
        last = line.where;
    }
    Token end;
    end.kind = Token::Kind::End;
    end.where = last;
    end.space_before = true;
    tokens.push_back(end);
    return tokens;
}

std::string DescribeToken(const Token& token) {
    switch (token.kind) {
        case Token::Kind::Name: return "'" + token.text + "'";
        case Token::Kind::Number: return token.text;
        // Uses the spelling in `raw`, so an escaped newline appears as \n and does not break the
        // message in two.
        case Token::Kind::String: return "\"" + token.raw + "\"";
        case Token::Kind::Punct: return "'" + token.text + "'";
        case Token::Kind::End: break;
    }
    return "the end of the script";
}

}  // namespace rc
