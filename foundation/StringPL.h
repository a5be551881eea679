#pragma once
// The platform-layer string: one pointer to NUL-terminated bytes, with the
// block's capacity and the text's length kept in a header just in front of
// the text. Every empty string shares one static block that is never freed
// and never written. Not synchronised: one object is used by one thread at a
// time.
#include "foundation/ConstData.h"

#include <cstdarg>
#include <cstdint>
#include <exception>

#if defined(__MINGW32__)
#define STRINGPL_PRINTF_FORMAT(formatIndex, firstArgument)                                                             \
    __attribute__((format(gnu_printf, formatIndex, firstArgument)))
#elif defined(__GNUC__)
#define STRINGPL_PRINTF_FORMAT(formatIndex, firstArgument) __attribute__((format(printf, formatIndex, firstArgument)))
#else
#define STRINGPL_PRINTF_FORMAT(formatIndex, firstArgument)
#endif

// A position, count or capacity outside what a StringPL can hold: a negative
// Find start, a negative count, or a capacity of 0xFFFFFFF8 or more.
class StringPLOutOfBoundsException : public std::exception {
public:
    const char* what() const noexcept override { return "StringPLOutOfBoundsException"; }
};

// The C library's formatter reported an error (not a lack of room), for
// example a wide-character argument that has no multibyte form.
class StringPLFormatError : public DebuggableException {};

class StringPL {
public:
    // The largest capacity a block may have: capacity + 8 must fit in 32 bits.
    static const uint32_t MaximumCapacity = 0xFFFFFFF7u;

    StringPL();
    // A copy of the NUL-terminated text; null gives the empty string.
    StringPL(const char* text);
    // count bytes of text with strncpy semantics: copying stops at a NUL of
    // the source and the rest up to count is NUL-filled; the length is count.
    // Null text gives the empty string whatever the count; a negative count
    // throws StringPLOutOfBoundsException.
    StringPL(const char* text, int count);
    // Capacity is the source's length + 1 and the length is the source's. The
    // bytes are copied up to the source's first NUL and NUL-filled behind it.
    StringPL(const StringPL& other);
    ~StringPL();

    // Null assigns "". The source may point anywhere into this string's own
    // text: the new block is filled before the old one is released.
    StringPL& operator=(const char* text);
    // The other's text up to its first NUL.
    StringPL& operator=(const StringPL& other);

    const char* CStr() const { return text; }
    uint32_t Length() const { return HeaderOf(text)->length; }
    // Bytes the block holds, the terminating NUL included.
    uint32_t Capacity() const { return HeaderOf(text)->capacity; }
    bool IsEmpty() const { return Length() == 0; }

    // Appends the NUL-terminated text s (null appends nothing). Growth doubles
    // the capacity until the result fits. s may point into this string's own
    // text.
    void Append(const char* s);

    // The first position >= start where needle occurs, or -1. An empty needle
    // is found at start when start <= Length(). A negative start throws
    // StringPLOutOfBoundsException.
    int Find(const char* needle, int start = 0) const;

    // Replaces every non-overlapping occurrence of from, left to right, by to.
    // An empty from changes nothing. Either text may point into this string.
    void ReplaceAll(const char* from, const char* to);

    // Replaces the content with printf-style formatted text. The capacity
    // becomes the smallest max(64, old capacity) * 2^k that holds the result.
    // Arguments may point into this string's own text: the text is formatted
    // into a new block, which replaces the old one only on success, so after
    // a failure the old content is unchanged.
    // A formatting error of the C library (a negative result) throws
    // StringPLFormatError and leaves the string unchanged.
    void Format(const char* format, ...) STRINGPL_PRINTF_FORMAT(2, 3);
    void FormatList(const char* format, va_list arguments) STRINGPL_PRINTF_FORMAT(2, 0);

    // Case-insensitive comparison with ASCII letters folded to lower case:
    // negative, 0 or positive. Null counts as "".
    int CompareNoCase(const char* other) const;

private:
    struct Header {
        uint32_t capacity;
        uint32_t length;
    };

    static Header* HeaderOf(char* text) { return reinterpret_cast<Header*>(text) - 1; }
    static const Header* HeaderOf(const char* text) { return reinterpret_cast<const Header*>(text) - 1; }

    // A block of the given capacity with length 0 and text[0] NUL; the shared
    // empty block for 0 and 1. StringPLOutOfBoundsException above
    // MaximumCapacity.
    static char* Allocate(uint64_t capacity);
    static void Release(char* text);
    // Writes the NUL at text[length] and stores length; leaves the shared
    // empty block (whose length can only be 0) untouched.
    static void Terminate(char* text, uint64_t length);
    // Releases the current block and takes fresh in its place.
    void Replace(char* fresh);

    char* text;
};

// A copy of the left side with right appended.
StringPL operator+(const StringPL& left, const char* right);

// A StringPL holding the range's bytes, through the counted constructor.
// StringPLOutOfBoundsException when the range is too long to count in an int.
StringPL StringPLFromRange(const ConstData& range);
