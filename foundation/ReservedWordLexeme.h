#pragma once
// A word lexeme that looks each word up in a sorted table of reserved words.
#include "foundation/Lexemes.h"
#include "foundation/WordTable.h"

// Reports the words of a ReservedWordLexeme. Kind is the type of the first
// value half of the table's entries (an enumeration of the lexer's user).
template <typename Kind> class ReservedWordAcceptor {
public:
    virtual ~ReservedWordAcceptor() {}
    virtual void ReservedWord(LexerOffset start, LexerOffset end, Kind kind, int32_t value) = 0;
    virtual void UnknownWord(LexerOffset start, LexerOffset end, const char* wordBegin, const char* wordEnd) = 0;
    virtual void Overlong(LexerOffset start, LexerOffset end) = 0;
};

// The table's entries are {word, {kind, value}}, sorted by word. With a case
// filter the words are looked up as the filter leaves them.
template <typename Kind> class ReservedWordLexeme : public WordLexeme, private WordLexemeAcceptor {
public:
    ReservedWordLexeme(ReservedWordAcceptor<Kind>& acceptor, const SortedTable& table, const CharacterSet& members,
                       char* bufferBegin, char* bufferEnd, DataFilter* filter = nullptr)
        : WordLexeme(*this, members, bufferBegin, bufferEnd, filter), acceptor(&acceptor), table(table) {}

private:
    void Word(LexerOffset start, LexerOffset end, const char* wordBegin, const char* wordEnd) override {
        const int32_t* found = table.Find(ConstData(wordBegin, wordEnd));
        if (found)
            acceptor->ReservedWord(start, end, static_cast<Kind>(found[0]), found[1]);
        else
            acceptor->UnknownWord(start, end, wordBegin, wordEnd);
    }
    void Overlong(LexerOffset start, LexerOffset end) override { acceptor->Overlong(start, end); }

    ReservedWordAcceptor<Kind>* acceptor;
    SortedTable table;
};
