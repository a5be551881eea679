#pragma once
// Non-owning byte ranges and the small value types built on them.
//
// Bytes are compared as unsigned 8-bit values. Every member is defined inline:
// the engine and the host share this header and pass ConstData by value, so
// its two-pointer layout is fixed and it must stay trivially copyable.
#include "foundation/DebuggableException.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

// A write or an index past the end of an output range.
class DataOverflow : public DebuggableException {};

// A source longer than the capacity of a FixedText.
class ConstDataCapacityExceeded : public DebuggableException {};

struct ConstData;

// The free space of an output buffer, filled from the front: [next, end).
struct WritableRange {
    char* next;
    char* end;

    WritableRange() : next(nullptr), end(nullptr) {}
    WritableRange(char* first, char* last) : next(first), end(last) {}
    template <typename Count, typename = std::enable_if_t<std::is_integral<Count>::value>>
    WritableRange(char* first, Count length) : next(first), end(first + length) {}

    size_t Size() const { return static_cast<size_t>(end - next); }
    bool IsFull() const { return next == end; }

    // Copies as much of source as fits and advances past it; the rest of a
    // longer source is cut off silently.
    inline void Write(const ConstData& source);

    // Writes one byte and advances; DataOverflow when the range is full.
    void Put(char byte) {
        if (next == end)
            throw DataOverflow();
        *next++ = byte;
    }

    // Pointer to next[index]; DataOverflow unless index < Size().
    char* At(size_t index) const {
        if (index >= Size())
            throw DataOverflow();
        return next + index;
    }

    // Moves next forward by n and returns it. Unchecked: callers keep n <= Size().
    char* Advance(size_t n) { return next += n; }
};

// A read-only byte range [begin, end). {nullptr, nullptr} is a valid empty range.
struct ConstData {
    const char* begin;
    const char* end;

    ConstData() : begin(nullptr), end(nullptr) {}
    ConstData(const char* first, const char* last) : begin(first), end(last) {}
    template <typename Count, typename = std::enable_if_t<std::is_integral<Count>::value>>
    ConstData(const char* first, Count length) : begin(first), end(first + length) {}
    // The bytes of a NUL-terminated text, without the NUL; a null pointer gives
    // the empty range.
    ConstData(const char* text) : begin(text), end(text ? text + std::strlen(text) : text) {}

    bool IsEmpty() const { return begin == end; }
    size_t Size() const { return static_cast<size_t>(end - begin); }

    // The smaller of n and Size().
    uint32_t ClampIndex(uint32_t n) const {
        size_t size = Size();
        return n < size ? n : static_cast<uint32_t>(size);
    }

    // Unchecked: callers keep i < Size().
    const char* At(size_t i) const { return begin + i; }
    // Drops the first n bytes. Unchecked: callers keep n <= Size().
    void AdvanceTo(size_t n) { begin += n; }
    // Removes the last byte and returns it. Unchecked: the range is non-empty.
    char PopBack() { return *--end; }

    bool operator==(const ConstData& other) const {
        size_t size = Size();
        return size == other.Size() && (size == 0 || std::memcmp(begin, other.begin, size) == 0);
    }
    bool operator!=(const ConstData& other) const { return !(*this == other); }

    bool StartsWith(const ConstData& prefix) const {
        size_t size = prefix.Size();
        return Size() >= size && (size == 0 || std::memcmp(begin, prefix.begin, size) == 0);
    }

    bool Contains(char byte) const {
        return !IsEmpty() && std::memchr(begin, static_cast<unsigned char>(byte), Size()) != nullptr;
    }

    // True when needle occurs as a contiguous sub-range. An empty needle is
    // found in every non-empty range and never in an empty one.
    bool ContainsRange(const ConstData& needle) const {
        size_t size = Size();
        size_t needleSize = needle.Size();
        if (size == 0 || needleSize > size)
            return false;
        if (needleSize == 0)
            return true;
        for (const char* candidate = begin; candidate + needleSize <= end; ++candidate) {
            if (std::memcmp(candidate, needle.begin, needleSize) == 0)
                return true;
        }
        return false;
    }

    // Copies the first min(Size(), destination.Size()) bytes to the front of
    // destination and returns destination's remaining free part.
    WritableRange CopyPrefixTo(const WritableRange& destination) const {
        uint32_t n = ClampIndex(static_cast<uint32_t>(destination.Size()));
        if (n)
            std::memcpy(destination.next, begin, n);
        return WritableRange(destination.next + n, destination.end);
    }
};

inline void WritableRange::Write(const ConstData& source) {
    next = source.CopyPrefixTo(*this).next;
}

// The range over the text that a char pointer refers to: [s, s + strlen(s)).
inline ConstData ConstDataFromCStringPtr(const char* s) {
    return ConstData(s);
}

// The range over a string's bytes; valid while the string is unchanged.
inline ConstData ConstDataOfStdString(const std::string& s) {
    return ConstData(s.c_str(), s.size());
}

// Copies min(destinationEnd - destination, source size) bytes and returns the
// part of source that was not copied.
inline ConstData CopyRangePrefix(ConstData source, char* destination, char* destinationEnd) {
    WritableRange rest = source.CopyPrefixTo(WritableRange(destination, destinationEnd));
    source.AdvanceTo(static_cast<size_t>(rest.next - destination));
    return source;
}

// strcmp order of a C string against a range whose end acts as its terminator:
// 0 when equal, -1 when s ends while r still has bytes, otherwise the
// difference of the first differing bytes (unsigned; r's end counts as 0).
// A null s counts as "".
inline int CompareCStringWithRange(const char* s, const ConstData& r) {
    if (!s)
        s = "";
    const unsigned char* left = reinterpret_cast<const unsigned char*>(s);
    const unsigned char* right = reinterpret_cast<const unsigned char*>(r.begin);
    const unsigned char* rightEnd = reinterpret_cast<const unsigned char*>(r.end);
    if (left == right) {
        // The shared bytes are the same bytes: only the lengths can differ.
        size_t length = std::strlen(s);
        size_t size = r.Size();
        if (length == size)
            return 0;
        return length < size ? -1 : left[size];
    }
    for (;; ++left, ++right) {
        if (right == rightEnd)
            return *left;
        if (*left == 0)
            return -1;
        if (*left != *right)
            return static_cast<int>(*left) - static_cast<int>(*right);
    }
}

// A std::string copy of the bytes; a null begin gives "".
inline std::string ToStdString(const ConstData& r) {
    if (!r.begin)
        return std::string();
    return std::string(r.begin, r.Size());
}

// A range that remembers where it started: the unread part [current, end) and
// the start position.
struct ConstDataCursor {
    const char* current;
    const char* end;
    const char* start;

    ConstDataCursor() : current(nullptr), end(nullptr), start(nullptr) {}
    explicit ConstDataCursor(const ConstData& range) : current(range.begin), end(range.end), start(range.begin) {}

    // Makes the cursor an output buffer over 32 bytes of storage that its
    // owner keeps: current = start = storage, end = storage + 32.
    void InitInline32(char (&storage)[32]) {
        current = start = storage;
        end = storage + 32;
    }

    void Rewind() { current = start; }
    // [start, current): what was read, or written, so far.
    ConstData Consumed() const { return ConstData(start, current); }
    // [current, end): what is left.
    ConstData Rest() const { return ConstData(current, end); }
    bool AtEnd() const { return current == end; }

    // The free part [current, end) as an output range. Only for a cursor over
    // writable bytes (one set up by InitInline32, an InlineBuffer32); after
    // writing, store the range's next back with Commit.
    WritableRange FreeSpace() const { return WritableRange(const_cast<char*>(current), const_cast<char*>(end)); }
    void Commit(const WritableRange& written) { current = written.next; }
};

// A fixed 32-byte output buffer: a cursor followed by storage of its own.
// Bytes are written at current and Consumed() is the text written so far.
// Not copyable: the cursor points into the object itself.
class InlineBuffer32 : public ConstDataCursor {
public:
    InlineBuffer32() { InitInline32(storage); }
    InlineBuffer32(const InlineBuffer32&) = delete;
    InlineBuffer32& operator=(const InlineBuffer32&) = delete;

    // Writes as much of source as fits; the rest is cut off silently.
    void Write(const ConstData& source) {
        WritableRange free = FreeSpace();
        free.Write(source);
        Commit(free);
    }
    // Writes one byte; DataOverflow when the 32 bytes are full.
    void Put(char byte) {
        WritableRange free = FreeSpace();
        free.Put(byte);
        Commit(free);
    }

private:
    char storage[32];
};

// Joins the pieces [first, last) into one string: the total size is summed
// first, one string of that size is made and each piece written into it.
inline std::string JoinRanges(const ConstData* first, const ConstData* last) {
    size_t total = 0;
    for (const ConstData* piece = first; piece != last; ++piece)
        total += piece->Size();
    std::string joined;
    if (total == 0)
        return joined;
    joined.resize(total);
    WritableRange free(&joined[0], total);
    for (const ConstData* piece = first; piece != last; ++piece)
        free.Write(*piece);
    return joined;
}

// N ranges in order (N = 1 to 7), joined into one text only when asked. The
// sequence holds the ranges, never copies of their bytes: the bytes must stay
// valid until the sequence is joined.
template <unsigned N> class ConstDataSequence {
    static_assert(N >= 1 && N <= 7, "a ConstDataSequence holds 1 to 7 pieces");

public:
    template <unsigned M = N, typename = std::enable_if_t<M == 1>>
    explicit ConstDataSequence(const ConstData& only) : pieces{only} {}

    template <unsigned M = N, typename = std::enable_if_t<(M > 1)>>
    ConstDataSequence(const ConstDataSequence<N - 1>& previous, const ConstData& more) {
        for (unsigned i = 0; i + 1 < N; ++i)
            pieces[i] = previous.Pieces()[i];
        pieces[N - 1] = more;
    }

    static constexpr unsigned Count() { return N; }
    const ConstData* Pieces() const { return pieces; }
    size_t TotalSize() const {
        size_t total = 0;
        for (const ConstData& piece : pieces)
            total += piece.Size();
        return total;
    }
    std::string Join() const { return JoinRanges(pieces, pieces + N); }

private:
    ConstData pieces[N];
};

// sequence + range: the sequence with one more piece.
template <unsigned N> ConstDataSequence<N + 1> operator+(const ConstDataSequence<N>& previous, const ConstData& more) {
    return ConstDataSequence<N + 1>(previous, more);
}

// An owned copy of a byte range. The bytes are an array allocation; count is
// the number of bytes in use (the buffer may be larger after Assign).
class OwnedData {
public:
    OwnedData() : bytes(nullptr), count(0) {}
    explicit OwnedData(const ConstData& source) : bytes(nullptr), count(0) { Assign(source); }
    OwnedData(const OwnedData& other) : bytes(nullptr), count(0) { Assign(other.Range()); }
    OwnedData(OwnedData&& other) noexcept : bytes(other.bytes), count(other.count) {
        other.bytes = nullptr;
        other.count = 0;
    }
    OwnedData& operator=(const OwnedData& other) {
        if (this != &other)
            Assign(other.Range());
        return *this;
    }
    OwnedData& operator=(OwnedData&& other) noexcept {
        if (this != &other) {
            delete[] bytes;
            bytes = other.bytes;
            count = other.count;
            other.bytes = nullptr;
            other.count = 0;
        }
        return *this;
    }
    ~OwnedData() { delete[] bytes; }

    // Replaces the contents. An empty source frees the buffer; otherwise the
    // buffer is reused when count >= the new length, else replaced. The source
    // may lie inside this object's own bytes.
    void Assign(const ConstData& source) {
        size_t length = source.Size();
        if (length == 0) {
            delete[] bytes;
            bytes = nullptr;
            count = 0;
            return;
        }
        if (bytes && count >= length) {
            std::memmove(bytes, source.begin, length);
        } else {
            char* fresh = new char[length];
            std::memcpy(fresh, source.begin, length);
            delete[] bytes;
            bytes = fresh;
        }
        count = static_cast<uint32_t>(length);
    }

    // The bytes as a range; {nullptr, nullptr} when there are none.
    ConstData Range() const { return bytes ? ConstData(bytes, bytes + count) : ConstData(); }
    uint32_t Size() const { return count; }
    bool IsEmpty() const { return count == 0; }

private:
    char* bytes;
    uint32_t count;
};
