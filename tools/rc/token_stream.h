// Resource compiler: a cursor over the tokens with the pieces every statement is made of:
// keywords (without regard to case), commas, numbers and style expressions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lexer.h"

namespace rc {

// A style as written: the bits it sets and the bits NOT takes away from the defaults.
struct StyleValue {
    uint32_t set = 0;
    uint32_t cleared = 0;
};

class TokenStream {
public:
    explicit TokenStream(std::vector<Token> tokens);

    const Token& Peek(size_t ahead = 0) const;
    const Token& Next();
    bool AtEnd() const { return Peek().kind == Token::Kind::End; }

    // Keywords are names compared without regard to case.
    static bool IsKeyword(const Token& t, std::string_view keyword);
    bool PeekKeyword(std::string_view keyword) const { return IsKeyword(Peek(), keyword); }
    bool PeekPunct(char c) const;

    // Takes a ',' or fails with "expected ',' and <what>".
    void ExpectComma(std::string_view what);
    // Takes a string or fails with "expected <what> (a string in quotes)".
    std::string ExpectString(std::string_view what);
    // An expression that must give a plain number within [min, max].
    int32_t ExpectInt(std::string_view what, int32_t min, int32_t max);
    // An expression of style names and numbers joined by | + - & * / ~ and NOT.
    StyleValue ExpectStyle(std::string_view what);

    [[noreturn]] void Fail(const Token& at, const std::string& message) const;

private:
    struct Value {
        uint32_t bits = 0;
        uint32_t cleared = 0;
    };
    Value Or(std::string_view what);
    Value And(std::string_view what);
    Value Sum(std::string_view what);
    Value Product(std::string_view what);
    Value Unary(std::string_view what);
    Value Primary(std::string_view what);
    void Plain(const Value& v, const Token& op) const;
    // Operands joined by any of the operators in `ops`, each pair joined by combine(op, left,
    // right); NOT may stand on neither side.
    template <typename Combine>
    Value PlainChain(std::string_view what, std::string_view ops, Value (TokenStream::*operand)(std::string_view),
                     Combine combine);

    // Deeper expressions are refused rather than parsed at the risk of the stack.
    static constexpr int kMaxNesting = 200;

    std::vector<Token> tokens_;
    size_t pos_ = 0;
    int depth_ = 0;  // expressions being read, one inside the other
};

}  // namespace rc
