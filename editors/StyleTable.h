#pragma once
// The word and operator tables of the colouring rules and the incremental
// prefix matcher over them.
#include "editors/SyntaxColorization.h"
#include "foundation/WordTable.h"

#include <cstddef>

// A table of {text, TokenClass} entries sorted ascending by the bytes of their
// texts; its default class is that of the terminating entry, {0, 27} in every
// table here. Built once over static data, which it does not own.
class StyleTable {
public:
    struct Entry {
        const char* text;
        TokenClass tokenClass;
    };
    // entries ends with an entry whose text is null.
    explicit StyleTable(const Entry* entries);

    const SortedWordTable& Words() const { return words; }
    std::size_t Count() const { return words.Count(); }
    // The class that a word-table value stands for.
    static TokenClass ClassOf(std::int32_t value) { return TokenClass{value >> 8, value & 0xFF}; }

private:
    SortedWordTable words;
};

// Longest-prefix matching over a StyleTable, byte by byte. A plain value:
// copies share the table.
class StyleMatcher {
public:
    explicit StyleMatcher(const StyleTable& table) : matcher(table.Words()) {}
    void Reset() { matcher.Reset(); }
    void Feed(unsigned char byte) { matcher.FeedChar(byte); }
    bool HasCandidates() const { return matcher.CandidateCount() != 0; }
    // The bytes fed form a whole entry.
    bool IsComplete() const { return matcher.IsComplete(); }
    // The complete entry's class, else the table's default.
    TokenClass MatchedClass() const { return StyleTable::ClassOf(*matcher.Action()); }

private:
    WordMatcher matcher;
};

// The 16 operators, matched as typed.
const StyleTable& OperatorStyleTable();
// The 54 keyword phrases in lower case, each word followed by one blank.
const StyleTable& KeywordStyleTable();
// "a", "an", "the", for membership tests of whole words.
const StyleTable& ArticleStyleTable();
// The question-and-answer line keys in lower case with their colons.
const StyleTable& LineKeyStyleTable();
