#pragma once
// The interface through which the breakdown grammar drives whatever it builds:
// the breakdown automaton builds the expression tree, the engine builds its
// own. The grammar itself builds nothing.
#include "breakdown/BreakdownToken.h"
#include "foundation/ConstData.h"

#include <cstdint>

// Semantic actions, called in reverse-Polish order: the operands of a
// construct first, then the construct. Each names the moment it is called.
class GuardRPNSemantics {
public:
    virtual ~GuardRPNSemantics() {}

    // The parse starts; the current token becomes the first.
    virtual void Begin() = 0;
    // Applied by an integer lexeme (from AcceptLiteral), current token is it.
    virtual void Integer(std::uint64_t value) = 0;
    // Applied by a string lexeme: the raw bytes between the quotes of the
    // scanned text, %-sequences not decoded.
    virtual void String(ConstData content) = 0;
    // Applied by a phrase lexeme (from AcceptPhrase): the bytes of the scanned
    // (lower-cased) text from its first word to the end of its last.
    virtual void Phrase(ConstData phrase) = 0;
    // Applied by an operator or relation keyword (from Accept).
    virtual void Operator(OperatorInfo info) = 0;
    // Applied by the keyword "it" (from AcceptLiteral).
    virtual void It() = 0;
    // A phrase and its index (a Primary) are complete.
    virtual void IndexedPhrase() = 0;
    // A phrase level that starts with a Primary instead of a phrase is complete.
    virtual void Primary() = 0;
    // A phrase without index is complete.
    virtual void PlainPhrase() = 0;
    // A whose filter (a Primary) is complete.
    virtual void Whose() = 0;
    // A phrase level and its "of" operand are complete.
    virtual void Of() = 0;
    // A phrase level has no "of" operand; the implementation then performs Of
    // itself (the grammar does not call Of after NoOf).
    virtual void NoOf() = 0;
    // Prefix constructs, called once their operand is complete.
    virtual void Exists() = 0;
    virtual void NotExists() = 0;
    // An "as" and its type-name phrase are complete.
    virtual void Cast() = 0;
    // A product operator, "+" or a relation and both operands are complete; the
    // operator's OperatorInfo was delivered by Operator when it was accepted.
    virtual void BinaryOperator() = 0;
    virtual void Not() = 0;
    virtual void UnaryMinus() = 0;
    virtual void Bar() = 0;
    virtual void BinaryMinus() = 0;
    virtual void And() = 0;
    virtual void Or() = 0;
    // Tuples are right-nested: after the last element TupleEnd is called once,
    // then TupleContinue once for each element before the one before the last.
    virtual void TupleEnd() = 0;
    virtual void TupleContinue() = 0;
    // A ";" and both operands are complete.
    virtual void Collection() = 0;
    // An if, its condition, "then" part and "else" part are complete.
    virtual void If() = 0;
    // The parse ends.
    virtual void End() = 0;
};

// Token access, recovery and stop sets on top of the semantic actions. The
// texts given as message are constant texts that may contain "$token" and
// "$prevtoken"; null means no message. BreakdownTokenCursor and StopSet hold
// the parts of the recovery that do not depend on nodes.
class BreakdownSemantics : public GuardRPNSemantics {
public:
    // A literal of kind is expected: when the current token has that kind its
    // lexeme is applied and the parse advances; otherwise as MissingOperand.
    virtual void AcceptLiteral(std::int32_t kind, const char* message) = 0;
    // A keyword or operator of kind is expected: when the current token has it
    // a keyword is made and its lexeme applied, and the parse advances (never
    // past EndOfInput); otherwise an error keyword is made and the parse stays.
    virtual void Accept(std::int32_t kind, const char* message) = 0;
    // A phrase is expected: applied and advanced past, or an error phrase.
    virtual void AcceptPhrase(const char* message) = 0;
    // A parenthesised expression ends: ")" is consumed when current, else the
    // operand gets "unmatched parenthesis".
    virtual void CloseParenthesis() = 0;
    // An operand is missing: an error expression is made at the current token,
    // with the message recorded there, covering the tokens skipped to the next
    // stop.
    virtual void MissingOperand(const char* message) = 0;
    // After an operand: unless the current token is a stop, report it on the
    // last node with the message and skip to the next stop; then report the
    // last node.
    virtual void SkipUnexpected(const char* message) = 0;
    // The node built last must be reported now.
    virtual void NotifyLast() = 0;
    // The kind of the current token.
    virtual std::int32_t CurrentKind() = 0;
    // Stop-set upkeep (see StopSet).
    virtual void PushStop(std::int32_t kind) = 0;
    virtual void PopStop(std::int32_t kind) = 0;
    virtual void PushStopFrame() = 0;
    virtual void PopStopFrame() = 0;
};
