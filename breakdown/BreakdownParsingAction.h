#pragma once
// Lexemes of the breakdown lexer and the process-wide actions that its keyword
// and operator tables map texts to.
//
// Lexemes live in the parse's BlockArena, which never runs destructors: none of
// these classes owns anything.
#include "breakdown/BreakdownToken.h"
#include "foundation/ConstData.h"

#include <cstdint>

class GuardRPNSemantics;

// Base lexeme; as such it is the end-of-input token. Its range is the token's
// source range.
class BreakdownParsingAction {
public:
    explicit BreakdownParsingAction(BreakdownRange range) : range(range) {}
    virtual ~BreakdownParsingAction() {}
    // Performs the lexeme's semantic action on it; the base does nothing.
    virtual void Apply(GuardRPNSemantics& semantics) const;
    virtual bool IsError() const { return false; }
    // The message of an error token (it may contain "$token"), else null.
    virtual const char* ErrorMessage() const { return nullptr; }

    BreakdownRange range;
};

// A lexical error; its message is a constant text or a text in the arena.
class BreakdownErrorAction : public BreakdownParsingAction {
public:
    BreakdownErrorAction(BreakdownRange range, const char* message) : BreakdownParsingAction(range), message(message) {}
    bool IsError() const override { return true; }
    const char* ErrorMessage() const override { return message; }

    const char* message;
};

class BreakdownNumeralAction : public BreakdownParsingAction {
public:
    BreakdownNumeralAction(BreakdownRange range, std::uint64_t value) : BreakdownParsingAction(range), value(value) {}
    void Apply(GuardRPNSemantics& semantics) const override;

    std::uint64_t value;
};

// content: the bytes after the opening quote up to the closing quote, in the
// scanned text.
class BreakdownStringAction : public BreakdownParsingAction {
public:
    BreakdownStringAction(BreakdownRange range, ConstData content) : BreakdownParsingAction(range), content(content) {}
    void Apply(GuardRPNSemantics& semantics) const override;

    ConstData content;
};

// phrase: the first byte of the first word to one past the last word, in the
// scanned text.
class BreakdownPhraseAction : public BreakdownParsingAction {
public:
    BreakdownPhraseAction(BreakdownRange range, ConstData phrase) : BreakdownParsingAction(range), phrase(phrase) {}
    void Apply(GuardRPNSemantics& semantics) const override;

    ConstData phrase;
};

class GuardParsingAction;

// A keyword or operator token: forwards to its table entry's action.
class BreakdownOperatorAction : public BreakdownParsingAction {
public:
    BreakdownOperatorAction(BreakdownRange range, const GuardParsingAction* action)
        : BreakdownParsingAction(range), action(action) {}
    void Apply(GuardRPNSemantics& semantics) const override;

    const GuardParsingAction* action;
};

// Table entry action: one process-wide object per distinct meaning, shared by
// every text that means it. The plain one only carries the token kind.
class GuardParsingAction {
public:
    explicit GuardParsingAction(std::int32_t kind) : kind(kind) {}
    virtual ~GuardParsingAction() {}
    virtual void Apply(GuardRPNSemantics& semantics) const;
    std::int32_t Kind() const { return kind; }

private:
    std::int32_t kind;
};

// An operator or relation: delivers its OperatorInfo.
class GuardOperatorAction : public GuardParsingAction {
public:
    GuardOperatorAction(std::int32_t kind, OperatorInfo info) : GuardParsingAction(kind), info(info) {}
    void Apply(GuardRPNSemantics& semantics) const override;
    OperatorInfo Info() const { return info; }

private:
    OperatorInfo info;
};

// The keyword "it", a literal.
class GuardItAction : public GuardParsingAction {
public:
    GuardItAction() : GuardParsingAction(BreakdownTokenKind::Literal) {}
    void Apply(GuardRPNSemantics& semantics) const override;
};
