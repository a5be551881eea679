#pragma once
// The many-part version: a list of up to 128 integers separated by commas,
// white space or both, read with the lexer framework.
#include "foundation/ConstData.h"
#include "foundation/Lexemes.h"
#include "foundation/Lexer.h"

#include <cstdint>

struct ManyPartVersion {
    static const unsigned capacity = 128;
    int32_t parts[capacity] = {}; // zero past the numbers read
};

class ManyVersionMaker;

// "," is a character lexeme, digits a numeral, white space ignored text, and
// any other byte starts a text lexeme that takes every remaining byte.
class ManyVersionLexer : public Lexer {
public:
    explicit ManyVersionLexer(ManyVersionMaker& maker);

protected:
    Lexeme& ChooseLexeme(unsigned char byte) override;

private:
    CharacterLexeme comma;
    NumeralLexeme numeral;
    IgnoredTextLexeme whitespace;
    TextLexeme rest;
};

// Appends each numeral to the output (the low 32 bits as a signed integer;
// -1 for a numeral above 64 bits) until 128 are stored, ignores everything
// else, and zeroes the entries past the last one at the end.
class ManyVersionMaker : public NumeralLexemeAcceptor,
                         public CharacterLexemeAcceptor,
                         public TextLexemeAcceptor,
                         public EndLexemeAcceptor {
public:
    explicit ManyVersionMaker(int32_t* output);

    void Numeral(LexerOffset start, LexerOffset end, uint64_t value) override;
    void NumeralOverflow(LexerOffset start, LexerOffset end) override;
    void Character(LexerOffset start, LexerOffset end, unsigned char byte) override;
    void Text(LexerOffset start, LexerOffset end, const char* textBegin, const char* textEnd) override;
    void End(LexerOffset total) override;

    ManyVersionLexer& VersionLexer() { return lexer; }

private:
    void Append(int32_t value);

    int32_t* output;
    int32_t* next;
    ManyVersionLexer lexer;
};

// Never fails: text that is not a number list gives zeros. "1, 2,3" gives 1,
// 2, 3; "1.2" gives 1 alone (the list ends at the first byte that is none of
// digit, comma or white space).
ManyPartVersion ParseManyVersion(ConstData text);
