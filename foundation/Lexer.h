#pragma once
// A push lexer: bytes are received in chunks of any size; at each token
// boundary the concrete lexer chooses a lexeme by the next byte, the lexeme
// consumes the bytes that belong to it and, once complete, reports itself to
// its acceptor. Lexemes and acceptors are members and interfaces of the
// concrete lexer, so lexing allocates nothing.
#include "foundation/ConstData.h"
#include "foundation/DataReceiver.h"
#include "foundation/DebuggableException.h"

#include <cstdint>

// Byte offset within the stream that a lexer receives.
using LexerOffset = uint64_t;

// A freshly chosen lexeme took no byte of the input. A lexer whose
// ChooseLexeme answers a lexeme that cannot take the byte would otherwise
// choose it again for the same byte without end.
class LexemeConsumedNothing : public DebuggableException {};

class Lexeme {
public:
    virtual ~Lexeme() {}
    // A new token starts at the offset.
    virtual void Begin(LexerOffset offset) { (void)offset; }
    // Takes the bytes that belong to the token from the front of input
    // (advancing input.begin); current is the stream offset of input.begin.
    // A lexeme that stops before the end of input has reported itself; one
    // that takes all of input stays current for the next chunk, and is then
    // called again at its later offset.
    virtual void Consume(LexerOffset start, LexerOffset current, ConstData& input) = 0;
    // The stream ended while the token was current.
    virtual void End(LexerOffset start, LexerOffset end) = 0;
};

class EndLexemeAcceptor {
public:
    virtual ~EndLexemeAcceptor() {}
    virtual void Start() {}
    virtual void End(LexerOffset total) = 0;
};

// Driven as Start, any number of Receive calls, Finish. The lexeme left over
// at the end of a chunk continues in the next one, so the lexemes reported and
// their offsets do not depend on how the input is cut into chunks (only a text
// run arrives in one piece per chunk).
class Lexer : public DataReceiver {
public:
    explicit Lexer(EndLexemeAcceptor& endAcceptor) : endAcceptor(&endAcceptor) {}
    Lexer(const Lexer&) = delete;
    Lexer& operator=(const Lexer&) = delete;

    void Start() override;
    // Throws LexemeConsumedNothing when a freshly chosen lexeme takes no byte.
    void Receive(const char* begin, const char* end) override;
    void Finish() override;

    LexerOffset Total() const { return total; }

protected:
    // One of the concrete lexer's member lexemes, for the byte at which a new
    // token starts. The lexeme must take at least that byte.
    virtual Lexeme& ChooseLexeme(unsigned char byte) = 0;

private:
    void BeginLexemeAt(LexerOffset offset, ConstData& input);

    Lexeme* current = nullptr;
    LexerOffset currentStart = 0;
    LexerOffset total = 0;
    EndLexemeAcceptor* endAcceptor;
};
