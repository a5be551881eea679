#pragma once
// The parse's position in the token list and the parts of the grammar's
// recovery that need no nodes: message formatting and skipping to a stop.
// Implementations of BreakdownSemantics keep one to answer CurrentKind and to
// carry out their recovery operations as the grammar expects.
#include "breakdown/BreakdownToken.h"
#include "breakdown/StopSet.h"
#include "foundation/ConstData.h"
#include "foundation/DebuggableException.h"

#include <cstddef>
#include <string>

// A token list that does not end with an EndOfInput token.
class BreakdownTokenListNotEnded : public DebuggableException {};

// Receives the syntax errors that skipping records for lexical error tokens.
class BreakdownErrorSink {
public:
    virtual ~BreakdownErrorSink() {}
    virtual void SyntaxError(const std::string& message, BreakdownRange range) = 0;
};

class BreakdownTokenCursor {
public:
    // tokens: a scanned list, ending with EndOfInput (else throws
    // BreakdownTokenListNotEnded); sourceText: the unchanged expression text,
    // from which token texts are cut by their offsets. Both must outlive the
    // cursor. Starts at the first token.
    BreakdownTokenCursor(const BreakdownTokenList& tokens, ConstData sourceText);

    void Rewind() { position = 0; }
    const BreakdownToken& Current() const { return tokens[position]; }
    std::int32_t CurrentKind() const { return tokens[position].kind; }
    BreakdownRange CurrentRange() const;
    std::size_t Position() const { return position; }
    // Moves to the next token; never past the EndOfInput token.
    void Advance();

    // The source text of a range: empty for an empty range, clipped to the text.
    ConstData TextOf(BreakdownRange range) const;
    std::string StringOf(BreakdownRange range) const;

    // The message with "$prevtoken" replaced by the text of the token before
    // the current one (empty at the first) and "$token" by the current token's
    // text, or "<end of input>" at EndOfInput. Replaced texts are not searched
    // again. A null message gives "".
    std::string Format(const char* message) const;

    // Skips tokens up to the next stop, balancing parentheses, and answers the
    // range skipped: empty at the current token's begin when the current token
    // is EndOfInput or a stop. Each lexical error skipped goes to sink with its
    // own message formatted (its "$token" is the error token's text) and its
    // range. Skipping ends at EndOfInput, or at a stop outside any parenthesis
    // opened while skipping.
    BreakdownRange SkipToStop(const StopSet& stops, BreakdownErrorSink& sink);

private:
    const BreakdownTokenList& tokens;
    ConstData sourceText;
    std::size_t position;
};
