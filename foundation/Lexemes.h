#pragma once
// The lexemes of the lexer framework and the acceptor interfaces that they
// report to. Each lexeme holds its acceptor without owning it.
#include "foundation/Ascii.h"
#include "foundation/ConstData.h"
#include "foundation/Lexer.h"

#include <cstdint>

class DataFilter;

class CharacterLexemeAcceptor {
public:
    virtual ~CharacterLexemeAcceptor() {}
    virtual void Character(LexerOffset start, LexerOffset end, unsigned char byte) = 0;
};

class WordLexemeAcceptor {
public:
    virtual ~WordLexemeAcceptor() {}
    // The word's bytes lie in the input or in the lexeme's word buffer; they
    // are valid only during the call.
    virtual void Word(LexerOffset start, LexerOffset end, const char* wordBegin, const char* wordEnd) = 0;
    // The word is as long as the word buffer or longer.
    virtual void Overlong(LexerOffset start, LexerOffset end) = 0;
};

class TimeNumeralLexemeAcceptor {
public:
    virtual ~TimeNumeralLexemeAcceptor() {}
    virtual void OneDigit(uint32_t value) = 0;
    virtual void TwoDigits(uint32_t value) = 0;
    virtual void ThreeDigits(uint32_t value) = 0;
    virtual void FourDigits(uint32_t value) = 0;
    // A numeral of five or more digits.
    virtual void OtherNumeral() = 0;
};

class NumeralLexemeAcceptor {
public:
    virtual ~NumeralLexemeAcceptor() {}
    virtual void Numeral(LexerOffset start, LexerOffset end, uint64_t value) = 0;
    // The digits stand for a value above 2^64 - 1.
    virtual void NumeralOverflow(LexerOffset start, LexerOffset end) = 0;
};

class TextLexemeAcceptor {
public:
    virtual ~TextLexemeAcceptor() {}
    // A piece of the run: the bytes taken from one chunk, at their offsets.
    virtual void Text(LexerOffset start, LexerOffset end, const char* textBegin, const char* textEnd) = 0;
    // The run that began at start ends before end.
    virtual void TextEnd(LexerOffset start, LexerOffset end) {
        (void)start;
        (void)end;
    }
};

// One byte.
class CharacterLexeme : public Lexeme {
public:
    explicit CharacterLexeme(CharacterLexemeAcceptor& acceptor) : acceptor(&acceptor) {}
    void Consume(LexerOffset start, LexerOffset current, ConstData& input) override;
    void End(LexerOffset, LexerOffset) override {}

private:
    CharacterLexemeAcceptor* acceptor;
};

// A run of bytes of its set; reports nothing.
class IgnoredTextLexeme : public Lexeme {
public:
    explicit IgnoredTextLexeme(const CharacterSet& members) : members(&members) {}
    void Consume(LexerOffset start, LexerOffset current, ConstData& input) override;
    void End(LexerOffset, LexerOffset) override {}

private:
    const CharacterSet* members;
};

// A run of bytes of its set, reported as Word when it is shorter than the word
// buffer and as Overlong otherwise, however the input was cut into chunks.
// The buffer [bufferBegin, bufferEnd) belongs to the lexer; a filter (a case
// filter), when given, maps the bytes on their way into it.
class WordLexeme : public Lexeme {
public:
    WordLexeme(WordLexemeAcceptor& acceptor, const CharacterSet& members, char* bufferBegin, char* bufferEnd,
               DataFilter* filter = nullptr)
        : acceptor(&acceptor), members(&members), bufferBegin(bufferBegin), bufferCurrent(bufferBegin),
          bufferEnd(bufferEnd), filter(filter) {}
    void Begin(LexerOffset offset) override;
    void Consume(LexerOffset start, LexerOffset current, ConstData& input) override;
    void End(LexerOffset start, LexerOffset end) override;

private:
    void Report(LexerOffset start, LexerOffset end);

    WordLexemeAcceptor* acceptor;
    const CharacterSet* members;
    char* bufferBegin;
    char* bufferCurrent;
    char* bufferEnd;
    DataFilter* filter;
};

// Decimal digits, reported by their count.
class TimeNumeralLexeme : public Lexeme {
public:
    explicit TimeNumeralLexeme(TimeNumeralLexemeAcceptor& acceptor) : acceptor(&acceptor) {}
    void Begin(LexerOffset offset) override;
    void Consume(LexerOffset start, LexerOffset current, ConstData& input) override;
    void End(LexerOffset start, LexerOffset end) override;

private:
    void Report();

    TimeNumeralLexemeAcceptor* acceptor;
    uint32_t count = 0;
    uint32_t value = 0;
};

// Decimal digits as an unsigned 64-bit value; all digits are taken even after
// an overflow.
class NumeralLexeme : public Lexeme {
public:
    explicit NumeralLexeme(NumeralLexemeAcceptor& acceptor) : acceptor(&acceptor) {}
    void Begin(LexerOffset offset) override;
    void Consume(LexerOffset start, LexerOffset current, ConstData& input) override;
    void End(LexerOffset start, LexerOffset end) override;

private:
    void Report(LexerOffset start, LexerOffset end);

    NumeralLexemeAcceptor* acceptor;
    uint64_t value = 0;
    bool overflow = false;
};

// A run of bytes of its set, reported piece by piece as it arrives.
class TextLexeme : public Lexeme {
public:
    TextLexeme(TextLexemeAcceptor& acceptor, const CharacterSet& members) : acceptor(&acceptor), members(&members) {}
    void Consume(LexerOffset start, LexerOffset current, ConstData& input) override;
    void End(LexerOffset start, LexerOffset end) override;

private:
    TextLexemeAcceptor* acceptor;
    const CharacterSet* members;
};
