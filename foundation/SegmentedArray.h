#pragma once
// SegmentedArray: a growable array of fixed-size elements that never move once
// placed. Segment 0 is a buffer supplied by the owner; segments 1..23 are heap
// blocks of doubling size, allocated when first needed. The array stores raw
// bytes: the owner constructs and destroys elements in the addresses it gets.
#include "foundation/DebuggableException.h"

#include <cstddef>
#include <cstdint>

// Appending beyond F × (2^24 − 1) bytes, the capacity of the 24 segments.
class SegmentedArrayFull : public DebuggableException {};
// The owner's buffer cannot hold one element, or the element size is 0.
class SegmentedArrayBufferTooSmall : public DebuggableException {};

// Position 0..31 of the highest zero bit of x; 32 when every bit is set.
unsigned HighestZeroBit(uint32_t x);

class SegmentedArray {
public:
    static constexpr unsigned SegmentCount = 24;

    // The first segment is [bufferBegin, bufferEnd) rounded down to a whole
    // number of elements; the buffer must outlive the array.
    SegmentedArray(uint32_t elementSize, void* bufferBegin, void* bufferEnd);
    SegmentedArray(const SegmentedArray&) = delete;
    SegmentedArray& operator=(const SegmentedArray&) = delete;
    // Frees the heap segments; the elements must already be destroyed.
    ~SegmentedArray();

    // Address of element index; no range check, the owner keeps index < Count.
    void* ElementAt(size_t index) const;
    void* At(size_t index) const { return ElementAt(index); }
    // Storage of a new last element (index = Count before the call).
    // Throws SegmentedArrayFull at capacity, std::bad_alloc when a segment
    // cannot be allocated; the array is unchanged then.
    void* Append();
    void* AppendRaw() { return Append(); }
    // Drops the last n elements (all of them when n > Count) and frees the
    // trailing segments that lie beyond twice the remaining size.
    void RemoveLast(size_t n);
    void PopBack() { RemoveLast(1); }
    void PopBackRaw() { RemoveLast(1); }

    size_t Count() const { return count; }
    uint32_t ElementSize() const { return elementSize; }
    // Segment k, or null when it is not allocated.
    const void* Segment(unsigned k) const { return k < SegmentCount ? segments[k] : nullptr; }

private:
    struct Place {
        unsigned segment;
        size_t offset;
    };
    Place PlaceOf(uint64_t byteOffset) const;

    uint32_t elementSize;
    size_t firstSegmentSize;
    size_t count = 0;
    char* segments[SegmentCount] = {};
};
