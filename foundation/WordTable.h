#pragma once
// Keyword tables: static arrays of {text, value} entries sorted by text and
// searched without allocation, and an incremental longest-match over them.
//
// Order of every table: entry texts are NUL-terminated, keys are byte ranges;
// bytes compare as unsigned values, the end of a range counting as 0, so an
// entry text that is a proper prefix of a key sorts before it.
#include "foundation/ConstData.h"

#include <cstddef>
#include <cstdint>

// Entry of a SortedTable: a key and an 8-byte value of two 32-bit halves.
struct SortedTableEntry {
    const char* text;
    std::int32_t value[2];
};

// A view over static SortedTableEntry data; the data must outlive it.
class SortedTable {
public:
    SortedTable(const SortedTableEntry* begin, const SortedTableEntry* end) : begin(begin), end(end) {}
    // The entries before the first one whose text is null.
    static SortedTable FromZeroTerminated(const SortedTableEntry* entries);

    // The matching entry's first value, or null when no entry text equals key.
    const std::int32_t* Find(ConstData key) const;
    std::size_t Count() const { return static_cast<std::size_t>(end - begin); }

    const SortedTableEntry* begin;
    const SortedTableEntry* end;
};

// Entry of a SortedWordTable: a text and one 32-bit value (an action).
struct SortedWordEntry {
    const char* text;
    std::int32_t value;
};

// A view {begin, end, default} over a static array of SortedWordEntry ended by
// an entry whose text is null; that terminator's value is the table's default.
class SortedWordTable {
public:
    static SortedWordTable FromZeroTerminated(const SortedWordEntry* entries);

    // The matching entry's value slot, or null when no entry text equals word.
    const std::int32_t* Find(ConstData word) const;
    bool Contains(ConstData word) const { return Find(word) != nullptr; }
    std::size_t Count() const { return static_cast<std::size_t>(end - begin); }

    const SortedWordEntry* begin;
    const SortedWordEntry* end;
    const std::int32_t* defaultValue;
};

// Incremental prefix matcher over a SortedWordTable.
// Invariant: the candidates [lo, hi) are exactly the entries whose first
// `depth` bytes equal the bytes fed so far; an entry that ends exactly at
// `depth` is therefore the first candidate. Once no candidate is left, feeding
// changes nothing. A matcher is a plain value: copies share the table.
class WordMatcher {
public:
    explicit WordMatcher(const SortedWordTable& table);

    // Every entry a candidate, nothing fed.
    void Reset();
    void FeedChar(unsigned char byte);
    void FeedText(ConstData text);

    std::size_t CandidateCount() const { return hi - lo; }
    std::size_t Depth() const { return depth; }
    // A candidate remains and the first one ends at the current depth: the
    // bytes fed form a whole entry.
    bool IsComplete() const;
    // The complete entry's value when IsComplete holds, else the table's default.
    const std::int32_t* Action() const;

    // Feeds the bytes of input one at a time, removing from its front each byte
    // that leaves a candidate. When a byte leaves none, the matcher steps back to
    // the last candidate before it (that byte stays in the input) and answers
    // whether the bytes consumed form an entry. When the input runs out, answers
    // true only when exactly one candidate remains and it is complete; a
    // complete entry with longer companions then gives false, although
    // IsComplete still holds.
    bool MatchLongest(ConstData& input);
    // The same over the rest of a cursor, which is left after the bytes consumed.
    bool MatchLongest(ConstDataCursor& cursor);

private:
    unsigned char CharacterAt(std::size_t index) const;

    const SortedWordEntry* entries;
    std::size_t count;
    const std::int32_t* defaultValue;
    std::size_t lo;
    std::size_t hi;
    std::size_t depth;
};
