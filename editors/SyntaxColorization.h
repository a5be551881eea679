#pragma once
// The colouring framework: rules choose a lexeme for the current character and
// state, a lexeme consumes characters and reports coloured tokens to a
// receiver, and a driver makes one lexing step at a time.
#include "editors/CharacterStream.h"

// What a lexeme reports with a token. style is the syntax type (0 to 11, an
// index into TextStyleArray) and alone decides a colour; kind is the class
// number of the word or operator, 27 for none.
struct TokenClass {
    int style;
    int kind;
    bool operator==(const TokenClass& other) const { return style == other.style && kind == other.kind; }
    bool operator!=(const TokenClass& other) const { return !(*this == other); }
};

// The class of text that no lexeme reports.
constexpr TokenClass DefaultTokenClass = {0, 27};

class TokenReceiver {
public:
    virtual ~TokenReceiver() {}
    // One token covering the characters [begin, end).
    virtual void Receive(const TokenClass& tokenClass, int begin, int end) = 0;
};

class ColorizationDriver;

class ColorizationLexeme {
public:
    // Returns the number of characters consumed from the position at which it
    // was called. It may read further than it consumes, report any number of
    // tokens and change the driver's state.
    virtual int Match(TokenReceiver& receiver, CharacterStream& stream, ColorizationDriver& driver) = 0;

protected:
    ~ColorizationLexeme() {}
};

// The colouring rules of a language. The rules own their lexemes; returned
// pointers stay valid as long as the rules.
class SyntaxColorization {
public:
    virtual ~SyntaxColorization() {}
    virtual int InitialState() = 0;
    // The lexeme to try at the current character, which must exist.
    virtual ColorizationLexeme* SelectLexeme(SeekingCharacterStream& stream, int state) = 0;
    // The lexeme used when the selected one consumed nothing.
    virtual ColorizationLexeme* FallbackLexeme(int state) = 0;
};

// Carries the lexing state between steps. Its owner may overwrite state.
class ColorizationDriver {
public:
    // The rules must outlive the driver.
    explicit ColorizationDriver(SyntaxColorization& rules) : state(rules.InitialState()), rules(&rules) {}

    // One lexing step at the stream's position; nothing at the end. Characters
    // that the selected lexeme read but did not consume are read again by the
    // next step; when it consumed nothing, the fallback lexeme of the state it
    // left matches in the same step.
    void Step(TokenReceiver& receiver, SeekingCharacterStream& stream);

    SyntaxColorization& Rules() const { return *rules; }

    int state;

private:
    SyntaxColorization* rules;
};
