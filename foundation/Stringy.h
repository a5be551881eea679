#pragma once
// The value string used most widely: a text pointer, a size that counts the
// terminating NUL, and a 128-byte inline buffer, so that texts of up to 127
// bytes never touch the heap. Not synchronised.
#include "foundation/ConstData.h"
#include "foundation/DebuggableException.h"

#include <cstdint>

// A requested length whose size (length + 1) does not fit in 32 bits.
class StringyLengthTooLong : public DebuggableException {};

// Invariants:
// - null state: text is null and size is 0 (the default; "no text");
// - otherwise size = length + 1 and text[length] is NUL; text is the inline
//   buffer when size <= InlineCapacity, else a heap block of exactly size
//   bytes, owned by this object.
// The one-byte state (size 1, inline, just the NUL) comes from the C string ""
// and differs from the null state only for EqualsNoCase and CompareNoCase.
// The text may hold NUL bytes when built from a counted range.
class Stringy {
public:
    static const uint32_t InlineCapacity = 128;

    Stringy() : text(nullptr), size(0) {}
    // Null gives the null state, "" the one-byte state.
    Stringy(const char* s);
    // count bytes verbatim (NULs kept) and a NUL; count 0 gives the null state,
    // 0xFFFFFFFF throws StringyLengthTooLong.
    Stringy(const char* bytes, uint32_t count);
    // An empty range gives the null state.
    explicit Stringy(const ConstData& range);
    // The decimal text of the value, "-" in front of negative values.
    explicit Stringy(int32_t value);
    explicit Stringy(uint32_t value);
    explicit Stringy(uint64_t value);
    // Same size and bytes; a one-byte source stays one-byte.
    Stringy(const Stringy& other);
    // Takes over other's heap block (an inline text is copied); other is
    // left in the null state. A one-byte source stays one-byte.
    Stringy(Stringy&& other) noexcept;
    ~Stringy();

    // Does nothing when s is this string's own text pointer; null gives the
    // null state. s may point anywhere into this string's own text.
    Stringy& operator=(const char* s);
    // A source that is null or one-byte gives the null state.
    Stringy& operator=(const Stringy& other);
    // As the copy assignment, but a heap block is taken over, not copied;
    // other is left in the null state.
    Stringy& operator=(Stringy&& other) noexcept;

    // The text; "" in the null state. Never null.
    const char* CStr() const { return text ? text : ""; }
    // size - 1, or 0 in the null state.
    uint32_t Length() const { return size ? size - 1 : 0; }
    // [text, text + Length()); {nullptr, nullptr} in the null state.
    ConstData AsConstData() const { return text ? ConstData(text, text + (size - 1)) : ConstData(); }
    // The byte at i for i < Length(), else 0.
    char At(uint32_t i) const { return i < Length() ? text[i] : '\0'; }
    bool IsNull() const { return text == nullptr; }

    // Appending a null or one-byte Stringy, a null or "" C string, the
    // character NUL or an empty range does nothing. Every source may point
    // into this string's own text, this string itself included.
    void Append(const Stringy& other);
    void Append(const char* s);
    void Append(char ch);
    void Append(const ConstData& range);

    // -1, 0 or 1. Both empty (null or one-byte) compare equal, an empty text
    // sorts first, otherwise unsigned bytes up to the first NUL (strcmp order).
    int Compare(const Stringy& other) const;
    // Equal stored sizes and every byte, NUL included, equal after ASCII
    // lower-casing: the null and the one-byte state differ here.
    bool EqualsNoCase(const Stringy& other) const;
    // This null: -1 when the other has text, else 0; the other null: 1;
    // otherwise the stored ranges, NUL included, compared with ASCII letters
    // folded to upper case (so "_" sorts after the letters).
    int CompareNoCase(const Stringy& other) const;

    // The first (last) index below Length() holding ch, else -1.
    int Find(char ch) const;
    int FindLast(char ch) const;

    // Negative arguments count as 0. Mid clips count to the characters after
    // start and gives the null state when start lies beyond the length; a
    // zero count gives the null state.
    Stringy Mid(int start, int count) const;
    Stringy Left(int count) const;
    Stringy Right(int count) const;

    // Blanks are space, tab, line feed and carriage return. TrimLeft leaves a
    // text without leading blanks untouched and makes an all-blank text null;
    // Trim makes an all-blank text, and "", null.
    void TrimLeft();
    void Trim();

private:
    bool IsOnHeap() const { return text != nullptr && text != buffer; }
    // Frees the heap block, if any, and enters the null state.
    void Clear();
    // Replaces the content by count bytes from source (which may point into
    // this string's own text) and a NUL, by the placement rule.
    void Place(const char* source, uint32_t count);
    // Appends count bytes from source (which may point into this string's
    // own text); count > 0.
    void AppendBytes(const char* source, uint32_t count);

    char* text;
    uint32_t size;
    char buffer[InlineCapacity];
};

// A copy of left with right appended.
Stringy operator+(const Stringy& left, const Stringy& right);

inline bool operator==(const Stringy& a, const Stringy& b) {
    return a.Compare(b) == 0;
}
inline bool operator<(const Stringy& a, const Stringy& b) {
    return a.Compare(b) < 0;
}
inline bool operator==(const Stringy& a, const char* b) {
    return a.Compare(Stringy(b)) == 0;
}
inline bool operator!=(const Stringy& a, const char* b) {
    return a.Compare(Stringy(b)) != 0;
}
