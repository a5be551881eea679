#pragma once
// A narrow NUL-terminated text that is either borrowed or an owned copy, as
// handed to the system's ANSI calls and returned by the text conversions.
#include "foundation/CharBuffer.h"
#include "foundation/ConstData.h"

#include <cstddef>

// Either borrowed (text owned by someone else, or the static "") or owned (a
// copy allocated with its length + 1 bytes, freed by the destructor).
// Move-only. The text is never null.
class TextHolder {
public:
    // The static "".
    TextHolder() noexcept;
    // Borrows a C string without copying; null gives the static "". The
    // string must outlive the holder.
    TextHolder(const char* text) noexcept;
    // Takes over the memory of an owned buffer (no copy); an empty buffer
    // gives the static "".
    TextHolder(CharBuffer&& buffer) noexcept;
    TextHolder(TextHolder&& other) noexcept;
    TextHolder& operator=(TextHolder&& other) noexcept;
    TextHolder(const TextHolder&) = delete;
    TextHolder& operator=(const TextHolder&) = delete;
    ~TextHolder();

    // True when the text is an owned copy that the destructor frees.
    bool IsOwned() const noexcept { return ownedSize != 0; }
    const char* Text() const noexcept { return text; }
    // Bytes before the terminating NUL.
    size_t Length() const noexcept;

private:
    const char* text;
    // Bytes allocated for an owned copy (length + 1); 0 when borrowed.
    size_t ownedSize;
};

// A holder for the text [begin, end). An empty range gives the static "".
// With borrow set the holder refers to the bytes in place, so *end must be a
// NUL that outlives the holder; otherwise the text is copied with its length
// + 1 bytes.
TextHolder ToNarrowText(const char* begin, const char* end, bool borrow = false);
inline TextHolder ToNarrowText(ConstData text, bool borrow = false) {
    return ToNarrowText(text.begin, text.end, borrow);
}
// A holder that takes over an owned buffer's memory (no copy).
TextHolder ToNarrowText(CharBuffer&& buffer) noexcept;
