#pragma once
// Owned text buffers: the results of the text conversions and the plain heap
// blocks that several layers fill themselves.
#include <cstddef>
#include <cstring>
#include <utility>

// An owned array of code units [begin, end). A null begin means empty.
//
// Two uses share this shape:
// - text: made by Copy or Adopt, allocated with (end - begin) + 1 units and
//   NUL-terminated at end;
// - a plain block of n units (the size constructor): end = begin + n, nothing
//   reserved for a terminator; the owner writes its own NUL inside the block
//   when it needs one.
// Move-only; the array is freed with delete[].
template <typename Unit> class TextBuffer {
public:
    TextBuffer() noexcept : begin(nullptr), end(nullptr) {}
    // A zero-filled block of count units; a count of 0 gives the empty buffer.
    explicit TextBuffer(size_t count) : begin(count ? new Unit[count]() : nullptr), end(begin + count) {}
    TextBuffer(TextBuffer&& other) noexcept : begin(other.begin), end(other.end) { other.begin = other.end = nullptr; }
    TextBuffer& operator=(TextBuffer&& other) noexcept {
        if (this != &other) {
            delete[] begin;
            begin = other.begin;
            end = other.end;
            other.begin = other.end = nullptr;
        }
        return *this;
    }
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;
    ~TextBuffer() { delete[] begin; }

    // A NUL-terminated copy of [first, last); an empty range gives the empty
    // buffer without allocating.
    static TextBuffer Copy(const Unit* first, const Unit* last) {
        TextBuffer copy;
        if (first == last)
            return copy;
        size_t count = static_cast<size_t>(last - first);
        copy.begin = new Unit[count + 1];
        std::memcpy(copy.begin, first, count * sizeof(Unit));
        copy.begin[count] = Unit(0);
        copy.end = copy.begin + count;
        return copy;
    }
    // Takes ownership of an array allocated with new[]; [first, last) is the
    // text, and *last must be a NUL inside the same array.
    static TextBuffer Adopt(Unit* first, Unit* last) noexcept {
        TextBuffer taken;
        taken.begin = first;
        taken.end = first ? last : nullptr;
        return taken;
    }

    Unit* Begin() const noexcept { return begin; }
    Unit* End() const noexcept { return end; }
    size_t Size() const noexcept { return static_cast<size_t>(end - begin); }
    bool IsEmpty() const noexcept { return begin == end; }
    // The text, or a static empty text when the buffer is empty.
    const Unit* Text() const noexcept {
        static const Unit empty[1] = {Unit(0)};
        return begin ? begin : empty;
    }
    // Takes over the storage of another buffer and leaves it empty.
    void Take(TextBuffer& other) noexcept {
        if (this != &other)
            *this = std::move(other);
    }
    // Hands the array to the caller (free it with OwnedBuffer::Free) and
    // leaves the buffer empty.
    Unit* Release() noexcept {
        Unit* released = begin;
        begin = end = nullptr;
        return released;
    }

private:
    Unit* begin;
    Unit* end;
};

using CharBuffer = TextBuffer<char>;
using WideCharBuffer = TextBuffer<wchar_t>;

struct OwnedBuffer {
    // Frees an array released by a TextBuffer; null does nothing.
    template <typename Unit> static void Free(Unit* block) noexcept { delete[] block; }
};
