#pragma once
// Tokens of the breakdown lexer: their kinds, source ranges and the list the
// lexer appends them to.
#include <cstdint>
#include <vector>

class BreakdownParsingAction;

// Token kinds. The grammar's stop sets keep one counter per kind 0 to 44;
// kinds 22 to 42 are never produced.
namespace BreakdownTokenKind {
enum : std::int32_t {
    OpenParenthesis = 0,
    CloseParenthesis = 1,
    Not = 2,
    Bar = 3,
    Product = 4, // "*", "/", "mod", "&"
    Plus = 5,
    Relation = 6,
    And = 7,
    Or = 8,
    Comma = 9,
    Semicolon = 10,
    Minus = 11, // unary and binary
    Phrase = 12,
    Of = 13,
    Whose = 14,
    As = 15,
    Exists = 16,
    NotExists = 17,
    If = 18,
    Then = 19,
    Else = 20,
    Literal = 21, // integer, string, "it"
    EndOfInput = 43,
    LexicalError = 44,
    Count = 45
};
} // namespace BreakdownTokenKind

// Byte offsets [begin, end) from the start of the scanned text; valid in the
// lower-cased copy the lexer scans and in the unchanged text alike.
struct BreakdownRange {
    std::uint32_t begin;
    std::uint32_t end;
    bool IsEmpty() const { return begin >= end; }
};

inline bool operator==(BreakdownRange a, BreakdownRange b) {
    return a.begin == b.begin && a.end == b.end;
}
inline bool operator!=(BreakdownRange a, BreakdownRange b) {
    return !(a == b);
}

// Operator codes of OperatorInfo. BinaryMinus never stands in a table: the
// grammar builds it from a Minus token.
namespace BreakdownOperatorCode {
enum : std::uint8_t {
    Plus = 0,
    BinaryMinus = 1,
    Times = 2,
    Divide = 3,
    Mod = 4,
    Concatenation = 5,
    Equality = 6,
    LessThan = 7,
    LessThanOrEqual = 8,
    StartsWith = 9,
    EndsWith = 10,
    Contains = 11
};
} // namespace BreakdownOperatorCode

// Swapped: the operands are exchanged before the operator applies (a > b is
// b < a). Negated: the operator's result is negated (a != b is not (a = b)).
struct OperatorInfo {
    std::uint8_t code;
    std::uint8_t swapped;
    std::uint8_t negated;
};
static_assert(sizeof(OperatorInfo) == 3, "OperatorInfo is three bytes");

inline bool operator==(OperatorInfo a, OperatorInfo b) {
    return a.code == b.code && a.swapped == b.swapped && a.negated == b.negated;
}

// One token: its lexeme (in the parse's arena) and its kind.
struct BreakdownToken {
    BreakdownParsingAction* lexeme;
    std::int32_t kind;
};

// Owned by the caller of the lexer; the lexer only appends. A scanned list
// always ends with exactly one EndOfInput token.
using BreakdownTokenList = std::vector<BreakdownToken>;
