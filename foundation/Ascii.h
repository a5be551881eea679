#pragma once
// Byte-value sets, the ASCII character classes and case tables, and the
// comparisons and copies built on them. Bytes are unsigned; bytes 128-255
// are never changed by the case tables. Only CompareNoCase and
// CompareNoCasePrefix (outside Ascii) depend on the C library's locale.
#include "foundation/ConstData.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#ifndef _WIN32
#include <strings.h>
#endif

// A set of byte values: c is a member when bit (c mod 32) of word (c div 32)
// is set.
class CharacterSet {
public:
    constexpr CharacterSet() : words{} {}

    static constexpr CharacterSet FromWords(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3, uint32_t w4,
                                            uint32_t w5, uint32_t w6, uint32_t w7) {
        CharacterSet set;
        set.words[0] = w0;
        set.words[1] = w1;
        set.words[2] = w2;
        set.words[3] = w3;
        set.words[4] = w4;
        set.words[5] = w5;
        set.words[6] = w6;
        set.words[7] = w7;
        return set;
    }
    static constexpr CharacterSet FromWords(const uint32_t (&source)[8]) {
        return FromWords(source[0], source[1], source[2], source[3], source[4], source[5], source[6], source[7]);
    }

    constexpr bool Contains(unsigned char c) const { return (words[c >> 5] >> (c & 31)) & 1u; }
    constexpr bool Contains(char c) const { return Contains(static_cast<unsigned char>(c)); }

    constexpr CharacterSet& Add(unsigned char c) {
        words[c >> 5] |= 1u << (c & 31);
        return *this;
    }
    // Adds first..last inclusive.
    constexpr CharacterSet& AddRange(unsigned char first, unsigned char last) {
        for (unsigned c = first; c <= last; ++c)
            Add(static_cast<unsigned char>(c));
        return *this;
    }
    // Adds every byte of a NUL-terminated text.
    constexpr CharacterSet& AddAll(const char* members) {
        for (; *members; ++members)
            Add(static_cast<unsigned char>(*members));
        return *this;
    }

    constexpr uint32_t Word(unsigned index) const { return words[index]; }
    // The eight words, for loops that test many bytes at once.
    constexpr const uint32_t* Words() const { return words; }
    constexpr bool operator==(const CharacterSet& other) const {
        for (unsigned i = 0; i < 8; ++i)
            if (words[i] != other.words[i])
                return false;
        return true;
    }

private:
    uint32_t words[8];
};

namespace Ascii {
namespace Detail {
struct CaseTable {
    unsigned char map[256];
};
constexpr CaseTable MakeCaseTable(unsigned char first, unsigned char last, int shift) {
    CaseTable table{};
    for (unsigned c = 0; c < 256; ++c)
        table.map[c] = static_cast<unsigned char>(c >= first && c <= last ? c + shift : c);
    return table;
}
inline constexpr CaseTable lowerCase = MakeCaseTable('A', 'Z', 'a' - 'A');
inline constexpr CaseTable upperCase = MakeCaseTable('a', 'z', 'A' - 'a');
} // namespace Detail

// The two case tables: "A"-"Z" to "a"-"z" (respectively the reverse), every
// other byte to itself.
inline const unsigned char* LowerCaseTable() {
    return Detail::lowerCase.map;
}
inline const unsigned char* UpperCaseTable() {
    return Detail::upperCase.map;
}
inline unsigned char ToLower(unsigned char c) {
    return Detail::lowerCase.map[c];
}
inline unsigned char ToUpper(unsigned char c) {
    return Detail::upperCase.map[c];
}

// The process-wide character classes. Each is built on first use; all are
// built during static initialisation, before any thread starts.
inline const CharacterSet& WhitespaceCharacters() {
    static const CharacterSet set = CharacterSet().AddAll("\t\n\r ");
    return set;
}
inline const CharacterSet& BlankCharacters() {
    static const CharacterSet set = CharacterSet().AddAll("\t ");
    return set;
}
inline const CharacterSet& Letters() {
    static const CharacterSet set = CharacterSet().AddRange('A', 'Z').AddRange('a', 'z');
    return set;
}
inline const CharacterSet& Digits() {
    static const CharacterSet set = CharacterSet().AddRange('0', '9');
    return set;
}
inline const CharacterSet& HexDigits() {
    static const CharacterSet set = CharacterSet().AddRange('0', '9').AddRange('A', 'F').AddRange('a', 'f');
    return set;
}
inline const CharacterSet& IdentifierStartCharacters() {
    static const CharacterSet set = CharacterSet().AddRange('A', 'Z').AddRange('a', 'z').Add('_');
    return set;
}
inline const CharacterSet& IdentifierCharacters() {
    static const CharacterSet set = CharacterSet().AddRange('0', '9').AddRange('A', 'Z').AddRange('a', 'z').Add('_');
    return set;
}

namespace Detail {
// Builds every class during static initialisation of any program that includes
// this header, so that no thread ever races on their first use.
inline const bool characterSetsBuilt = (WhitespaceCharacters(), BlankCharacters(), Letters(), Digits(), HexDigits(),
                                        IdentifierStartCharacters(), IdentifierCharacters(), true);
} // namespace Detail

// Sizes equal and all bytes equal after the lower-case table.
inline bool EqualNoCase(const ConstData& a, const ConstData& b) {
    size_t size = a.Size();
    if (size != b.Size())
        return false;
    for (size_t i = 0; i < size; ++i) {
        if (ToLower(static_cast<unsigned char>(a.begin[i])) != ToLower(static_cast<unsigned char>(b.begin[i])))
            return false;
    }
    return true;
}

// C strings compared after the lower-case table up to the first NUL of either:
// the difference of the first differing folded bytes, else of the bytes at
// which one string ended.
inline int CompareNoCase(const char* a, const char* b) {
    const unsigned char* left = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* right = reinterpret_cast<const unsigned char*>(b);
    for (;; ++left, ++right) {
        int l = ToLower(*left);
        int r = ToLower(*right);
        if (l != r || l == 0)
            return l - r;
    }
}

namespace Detail {
inline int CompareRangesThrough(const unsigned char* table, const ConstData& a, const ConstData& b) {
    size_t aSize = a.Size();
    size_t bSize = b.Size();
    size_t common = aSize < bSize ? aSize : bSize;
    for (size_t i = 0; i < common; ++i) {
        int l = table[static_cast<unsigned char>(a.begin[i])];
        int r = table[static_cast<unsigned char>(b.begin[i])];
        if (l != r)
            return l - r;
    }
    return aSize < bSize ? -1 : aSize > bSize ? 1 : 0;
}
} // namespace Detail

// The first min(size) bytes compared after the lower-case table: the first
// difference returns folded a - folded b; equal prefixes give -1, 0 or 1 by
// the sizes.
inline int CompareNoCaseRanges(const ConstData& a, const ConstData& b) {
    return Detail::CompareRangesThrough(Detail::lowerCase.map, a, b);
}

// CompareNoCaseRanges through the upper-case table: "_" sorts after letters.
inline int CompareNoCaseUpper(const ConstData& a, const ConstData& b) {
    return Detail::CompareRangesThrough(Detail::upperCase.map, a, b);
}

// Value of a hex digit; characters above "9" are folded to lower case and "a"
// is 10. No validation: other characters give meaningless values.
inline unsigned HexDigitValue(char c) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte <= '9')
        return static_cast<unsigned>(byte - '0');
    return static_cast<unsigned>(ToLower(byte) - 'a' + 10);
}

// "0"-"9", "a"-"f" for 0..15; only the low four bits of value are used.
inline char HexDigitCharacter(unsigned value) {
    return "0123456789abcdef"[value & 15];
}

namespace Detail {
inline void MapBytes(const unsigned char* table, ConstData& input, WritableRange& output) {
    while (input.begin != input.end && output.next != output.end) {
        *output.next++ = static_cast<char>(table[static_cast<unsigned char>(*input.begin++)]);
    }
}
} // namespace Detail

// Copy bytes from input to output through the case table, advancing both,
// until the input is consumed or the output is full.
inline void LowerCaseBytes(ConstData& input, WritableRange& output) {
    Detail::MapBytes(Detail::lowerCase.map, input, output);
}
inline void UpperCaseBytes(ConstData& input, WritableRange& output) {
    Detail::MapBytes(Detail::upperCase.map, input, output);
}

// The same into the free part of a writable cursor (an InlineBuffer32), which
// is advanced past what was written; returns the cursor.
inline ConstDataCursor& LowerCaseBytes(ConstData input, ConstDataCursor& output) {
    WritableRange free = output.FreeSpace();
    LowerCaseBytes(input, free);
    output.Commit(free);
    return output;
}
inline ConstDataCursor& UpperCaseBytes(ConstData input, ConstDataCursor& output) {
    WritableRange free = output.FreeSpace();
    UpperCaseBytes(input, free);
    output.Commit(free);
    return output;
}
} // namespace Ascii

// The C library's case-insensitive comparisons (locale dependent).
inline int CompareNoCase(const char* a, const char* b) {
#ifdef _WIN32
    return _stricmp(a, b);
#else
    return strcasecmp(a, b);
#endif
}
inline int CompareNoCasePrefix(const char* a, const char* b, size_t count) {
#ifdef _WIN32
    return _strnicmp(a, b, count);
#else
    return strncasecmp(a, b, count);
#endif
}
