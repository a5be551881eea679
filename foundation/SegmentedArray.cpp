#include "foundation/SegmentedArray.h"

#include <new>

namespace {

// HighZeroInByte[b]: position 0..7 of the highest zero bit of the byte b (the
// entry for 255 is never used).
struct HighZeroTable {
    unsigned char position[256];
    constexpr HighZeroTable() : position() {
        for (unsigned b = 0; b < 256; ++b) {
            unsigned p = 7;
            while (p > 0 && (b & (1u << p)))
                --p;
            position[b] = static_cast<unsigned char>(p);
        }
    }
};
constexpr HighZeroTable HighZeroInByte;

constexpr uint64_t SegmentsSpan = (uint64_t(1) << SegmentedArray::SegmentCount) - 1;

} // namespace

unsigned HighestZeroBit(uint32_t x) {
    if ((x >> 16) == 0xFFFF) {
        unsigned b1 = (x >> 8) & 0xFF;
        if (b1 != 0xFF)
            return 8 + HighZeroInByte.position[b1];
        unsigned b0 = x & 0xFF;
        if (b0 != 0xFF)
            return HighZeroInByte.position[b0];
        return 32;
    }
    unsigned b3 = x >> 24;
    if (b3 != 0xFF)
        return 24 + HighZeroInByte.position[b3];
    return 16 + HighZeroInByte.position[(x >> 16) & 0xFF];
}

SegmentedArray::SegmentedArray(uint32_t elementSize, void* bufferBegin, void* bufferEnd) : elementSize(elementSize) {
    size_t bytes = static_cast<char*>(bufferEnd) - static_cast<char*>(bufferBegin);
    if (elementSize == 0 || bytes < elementSize)
        throw SegmentedArrayBufferTooSmall();
    firstSegmentSize = bytes - bytes % elementSize;
    segments[0] = static_cast<char*>(bufferBegin);
}

SegmentedArray::~SegmentedArray() {
    for (unsigned k = 1; k < SegmentCount; ++k)
        delete[] segments[k];
}

// Segment k covers the offsets F × (2^k − 1) up to F × (2^(k+1) − 1), so the
// segment of o is the highest set bit of (o div F + 1), found as the highest
// zero bit of its complement.
SegmentedArray::Place SegmentedArray::PlaceOf(uint64_t byteOffset) const {
    uint64_t unit = byteOffset / firstSegmentSize + 1;
    unsigned k = unit > 0xFFFFFFFFu ? SegmentCount : HighestZeroBit(~static_cast<uint32_t>(unit));
    uint64_t segmentStart = firstSegmentSize * ((uint64_t(1) << (k < 32 ? k : 0)) - 1);
    return {k, static_cast<size_t>(byteOffset - segmentStart)};
}

void* SegmentedArray::ElementAt(size_t index) const {
    Place place = PlaceOf(uint64_t(index) * elementSize);
    return segments[place.segment] + place.offset;
}

void* SegmentedArray::Append() {
    uint64_t offset = uint64_t(count) * elementSize;
    if (offset + elementSize > firstSegmentSize * SegmentsSpan || offset + elementSize > SIZE_MAX)
        throw SegmentedArrayFull();
    Place place = PlaceOf(offset);
    if (!segments[place.segment]) {
        uint64_t size = uint64_t(firstSegmentSize) << place.segment;
        if (size > SIZE_MAX)
            throw std::bad_alloc();
        segments[place.segment] = new char[static_cast<size_t>(size)];
    }
    ++count;
    return segments[place.segment] + place.offset;
}

void SegmentedArray::RemoveLast(size_t n) {
    count -= n < count ? n : count;
    Place keep = PlaceOf(2 * uint64_t(count) * elementSize);
    for (unsigned k = keep.segment + 1; k < SegmentCount && segments[k]; ++k) {
        delete[] segments[k];
        segments[k] = nullptr;
    }
}
