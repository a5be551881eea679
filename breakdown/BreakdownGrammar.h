#pragma once
// The relevance grammar: a recursive descent over the token list, one routine
// per precedence level, that builds nothing itself and drives a
// BreakdownSemantics. It never gives up: errors are recorded through the
// semantics' recovery operations and parsing goes on.
#include "breakdown/BreakdownSemantics.h"

#include <cstddef>

// Deepest nesting of parenthesised expressions, prefix operators, "of"
// operands and if-parts that the grammar descends into. Where one more level
// would begin, the grammar records BreakdownGrammarMessage::NestedTooDeeply
// through MissingOperand in place of that level, so that no text, however
// pasted, exhausts the stack.
constexpr std::size_t BreakdownNestingLimit = 256;

// Messages of the grammar; "$token" and "$prevtoken" are replaced when recorded.
namespace BreakdownGrammarMessage {
constexpr const char UnexpectedInput[] = "unexpected input: '$token'";
constexpr const char MissingThen[] = "missing 'then' keyword before '$token'";
constexpr const char MissingElse[] = "missing 'else' keyword before '$token'";
constexpr const char MissingOperand[] = "a literal value or parenthesized expression was expected before '$token'";
constexpr const char AfterPlainPhrase[] = "'$token' unexpected following plain phrase";
constexpr const char AfterIndexedPhrase[] = "'$token' unexpected following indexed expression";
constexpr const char AfterPrimary[] = "'$token' unexpected following primary expression";
constexpr const char MissingTypeName[] = "missing typename following '$prevtoken' keyword";
constexpr const char AfterCast[] = "'$token' cannot follow a cast expression";
// Used by SkipUnexpected in place of its message when the unexpected token is
// a relation.
constexpr const char SecondRelation[] = "'$token' -- only one relation may appear in each subexpression";
// Recorded by CloseParenthesis.
constexpr const char UnmatchedParenthesis[] = "unmatched parenthesis";
constexpr const char NestedTooDeeply[] = "'$token' is nested too deeply (expressions may nest at most 256 levels)";
} // namespace BreakdownGrammarMessage

// Parses the whole token list that the semantics walks, from Begin to End.
void ParseRelevance(BreakdownSemantics& semantics);
