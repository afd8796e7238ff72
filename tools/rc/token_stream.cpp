// Resource compiler: reading commas, numbers and style expressions from the tokens.
// Expressions follow C precedence (unary - ~ NOT, then * /, + -, &, |). NOT x clears x's bits
// from the statement's default style; it may only be joined to the rest with |.
#include "token_stream.h"

#include <cctype>

#include "style_names.h"

namespace rc {

// Keeps the tokens and a position that only moves forward, and computes expressions while reading
// them, without building a tree. Each precedence level is a method that calls the next tighter
// one, from Or through And, Sum, Product and Unary to Primary, which goes back to Or inside
// parentheses. They pass up a Value with the bits set and, apart from them, the bits that NOT
// clears; ExpectStyle hands on both, while ExpectInt refuses the second.
TokenStream::TokenStream(std::vector<Token> tokens) : tokens_(std::move(tokens)) {
    // Guarantees a closing End token, so that back() is valid and size() - 1 in Next cannot wrap
    // round.
    if (tokens_.empty() || tokens_.back().kind != Token::Kind::End) tokens_.push_back(Token{});
}

const Token& TokenStream::Peek(size_t ahead) const {
    size_t at = pos_ + ahead;
    // Looking past the last token yields End, so callers need no bounds check.
    return at < tokens_.size() ? tokens_[at] : tokens_.back();
}

const Token& TokenStream::Next() {
    const Token& t = Peek();
    // The position stops on End, and further calls return End again.
    if (pos_ < tokens_.size() - 1) ++pos_;
    return t;
}

// The keyword must be given in capitals. Only Name tokens match, so a quoted "BEGIN" is never a
// keyword.
bool TokenStream::IsKeyword(const Token& t, std::string_view keyword) {
    if (t.kind != Token::Kind::Name || t.text.size() != keyword.size()) return false;
    for (size_t i = 0; i < keyword.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(t.text[i])) != keyword[i]) return false;
    return true;
}

bool TokenStream::PeekPunct(char c) const {
    const Token& t = Peek();
    return t.kind == Token::Kind::Punct && t.text[0] == c;
}

void TokenStream::Fail(const Token& at, const std::string& message) const {
    throw ScriptError(at.where, message);
}

void TokenStream::ExpectComma(std::string_view what) {
    if (PeekPunct(',')) {
        Next();
        return;
    }
    Fail(Peek(), "expected ',' and " + std::string(what) + ", found " + DescribeToken(Peek()));
}

std::string TokenStream::ExpectString(std::string_view what) {
    if (Peek().kind != Token::Kind::String)
        Fail(Peek(), "expected " + std::string(what) + " (a string in quotes), found " + DescribeToken(Peek()));
    return Next().text;
}

int32_t TokenStream::ExpectInt(std::string_view what, int32_t min, int32_t max) {
    // Copied before the expression is read, so that a fault points to its start and not to what
    // follows it.
    const Token start = Peek();
    Value v = Or(what);
    if (v.cleared != 0) Fail(start, "NOT belongs in a style, not in " + std::string(what));
    // Reads the 32 bits as signed: -5 is computed as 0xFFFFFFFB and becomes -5 again, and
    // 4294967295 becomes -1.
    int32_t value = static_cast<int32_t>(v.bits);
    if (value < min || value > max)
        Fail(start, std::string(what) + " " + std::to_string(value) + " is out of range (" + std::to_string(min) +
                        " to " + std::to_string(max) + ")");
    return value;
}

StyleValue TokenStream::ExpectStyle(std::string_view what) {
    Value v = Or(what);
    return {v.bits, v.cleared};
}

// A NOT operand has its bits in cleared, where arithmetic would silently lose them, so it is
// refused.
void TokenStream::Plain(const Value& v, const Token& op) const {
    if (v.cleared != 0) Fail(op, "NOT can only be joined with '|', not with '" + op.text + "'");
}

TokenStream::Value TokenStream::Or(std::string_view what) {
    Value left = And(what);
    while (PeekPunct('|')) {
        Next();
        Value right = And(what);
        // The two sets stay apart: 0x10 | NOT 0x4 gives bits 0x10 and cleared 0x4.
        left = {left.bits | right.bits, left.cleared | right.cleared};
    }
    return left;
}

// Reads operands joined by the operators in ops, grouping from the left: 10 - 3 - 2 is 5. With no
// operator, a NOT value passes through unchanged, which is how it reaches Or.
template <typename Combine>
TokenStream::Value TokenStream::PlainChain(std::string_view what, std::string_view ops,
                                           Value (TokenStream::*operand)(std::string_view), Combine combine) {
    auto at_op = [&] {
        for (char c : ops)
            if (PeekPunct(c)) return true;
        return false;
    };
    Value left = (this->*operand)(what);
    while (at_op()) {
        const Token op = Next();
        Value right = (this->*operand)(what);
        Plain(left, op);
        Plain(right, op);
        left.bits = combine(op, left.bits, right.bits);
    }
    return left;
}

TokenStream::Value TokenStream::And(std::string_view what) {
    return PlainChain(what, "&", &TokenStream::Sum, [](const Token&, uint32_t a, uint32_t b) { return a & b; });
}

TokenStream::Value TokenStream::Sum(std::string_view what) {
    return PlainChain(what, "+-", &TokenStream::Product,
                      [](const Token& op, uint32_t a, uint32_t b) { return op.text == "+" ? a + b : a - b; });
}

TokenStream::Value TokenStream::Product(std::string_view what) {
    return PlainChain(what, "*/", &TokenStream::Unary, [this](const Token& op, uint32_t a, uint32_t b) {
        if (op.text == "*") return a * b;
        if (b == 0) Fail(op, "division by zero");
        // Divided as signed numbers, so -6 / 2 gives -3 and not 0x7FFFFFFD.
        int32_t sa = static_cast<int32_t>(a), sb = static_cast<int32_t>(b);
        // The lowest int32_t divided by -1 would overflow, so -1 is handled by unsigned negation,
        // which wraps.
        return (sb == -1) ? 0u - a : static_cast<uint32_t>(sa / sb);
    });
}

TokenStream::Value TokenStream::Unary(std::string_view what) {
    // Every nesting, by parentheses or by unary operators, passes here.
    struct Level {
        // The destructor lowers the count on every way out, exceptions included.
        int& depth;
        explicit Level(int& d) : depth(++d) {}
        ~Level() { --depth; }
    } level(depth_);
    // Bounds the recursion, so deep nesting ends in a message and not in an exhausted stack.
    if (depth_ > kMaxNesting)
        Fail(Peek(), std::string(what) + " is nested more than " + std::to_string(kMaxNesting) + " levels deep");
    if (PeekPunct('-') || PeekPunct('~')) {
        const Token op = Next();
        Value v = Unary(what);
        Plain(v, op);
        return {op.text == "-" ? 0u - v.bits : ~v.bits, 0};
    }
    if (PeekKeyword("NOT")) {
        const Token op = Next();
        Value v = Unary(what);
        if (v.cleared != 0) Fail(op, "NOT NOT is not a style");
        // Moves the operand's bits over to cleared: NOT (1 | 4) gives no set bits and clears 5.
        return {0, v.bits};
    }
    return Primary(what);
}

TokenStream::Value TokenStream::Primary(std::string_view what) {
    const Token& t = Peek();
    if (t.kind == Token::Kind::Number) {
        Next();
        return {t.number, 0};
    }
    if (t.kind == Token::Kind::Name) {
        // Names defined by a header have already been replaced by the preprocessor, so one still
        // here is built in or unknown.
        if (auto value = BuiltinName(t.text)) {
            Next();
            return {*value, 0};
        }
        Fail(t, "unknown name '" + t.text + "' in " + std::string(what) +
                    " (is the header that defines it included?)");
    }
    if (PeekPunct('(')) {
        Next();
        Value v = Or(what);
        if (!PeekPunct(')')) Fail(Peek(), "expected ')', found " + DescribeToken(Peek()));
        Next();
        // A cleared part survives the parentheses: (NOT 0x10) | 1 is accepted, (NOT 0x10) + 1 is
        // refused.
        return v;
    }
    Fail(t, "expected " + std::string(what) + ", found " + DescribeToken(t));
}

}  // namespace rc
