#include "foundation/SegmentedArray.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Four-byte elements over a 20-byte first segment, as the layout cases use.
class SmallSegmentedArray : public ::testing::Test {
protected:
    void AppendInts(int n) {
        for (int i = 0; i < n; ++i) {
            int value = static_cast<int>(array.Count());
            std::memcpy(array.Append(), &value, sizeof value);
        }
    }
    int ValueAt(size_t index) const {
        int value;
        std::memcpy(&value, array.ElementAt(index), sizeof value);
        return value;
    }
    char buffer[20];
    SegmentedArray array{4, buffer, buffer + sizeof buffer};
};

} // namespace

TEST(HighestZeroBit, FindsTheHighestZeroBit) {
    struct Case {
        uint32_t value;
        unsigned expected;
    };
    const Case cases[] = {
        {0, 31},          {0x7FFFFFFF, 31}, {0xFFFFFFFE, 0},  {0xFFFFFFFF, 32}, {0xFFFF00FF, 15},
        {0xFFFF7FFF, 15}, {0xFFFFFF7F, 7},  {0xFFFFFFF0, 3},  {0xFFFEFFFF, 16}, {0xFF7FFFFF, 23},
        {0xFEFFFFFF, 24}, {0x80000000, 30}, {0xFFFF8000, 14}, {0xFFFFFF00, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, HighestZeroBit(c.value)) << std::hex << c.value;
}

TEST_F(SmallSegmentedArray, SegmentsDoubleFromTheOwnersBuffer) {
    AppendInts(35);
    struct Case {
        size_t index;
        unsigned segment;
        size_t offset;
    };
    const Case cases[] = {{0, 0, 0}, {4, 0, 16}, {5, 1, 0}, {14, 1, 36}, {15, 2, 0}, {34, 2, 76}};
    EXPECT_EQ(static_cast<const void*>(buffer), array.Segment(0));
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, array.Segment(c.segment)) << c.index;
        EXPECT_EQ(static_cast<const char*>(array.Segment(c.segment)) + c.offset, array.ElementAt(c.index))
            << "element " << c.index;
        EXPECT_EQ(static_cast<int>(c.index), ValueAt(c.index));
    }
    EXPECT_EQ(nullptr, array.Segment(3)) << "35 elements fill segment 2 exactly";
}

TEST_F(SmallSegmentedArray, ElementsNeverMoveWhileTheArrayGrows) {
    std::vector<void*> addresses;
    for (int i = 0; i < 2000; ++i) {
        void* at = array.Append();
        std::memcpy(at, &i, sizeof i);
        addresses.push_back(at);
    }
    for (size_t i = 0; i < addresses.size(); ++i) {
        ASSERT_EQ(addresses[i], array.ElementAt(i));
        ASSERT_EQ(static_cast<int>(i), ValueAt(i));
    }
}

TEST_F(SmallSegmentedArray, ShrinkingKeepsRoomForTwiceTheRemainingSize) {
    AppendInts(6);
    array.RemoveLast(1);
    EXPECT_EQ(5u, array.Count());
    EXPECT_NE(nullptr, array.Segment(1)) << "5 elements keep room for 10";
    array.RemoveLast(2);
    EXPECT_NE(nullptr, array.Segment(1));
    array.PopBack();
    EXPECT_EQ(2u, array.Count());
    EXPECT_EQ(nullptr, array.Segment(1));

    AppendInts(33);
    EXPECT_EQ(34, ValueAt(34));
    array.RemoveLast(27);
    EXPECT_NE(nullptr, array.Segment(2)) << "room for 16 elements reaches the third segment";
    array.PopBack();
    EXPECT_NE(nullptr, array.Segment(1));
    EXPECT_EQ(nullptr, array.Segment(2)) << "room for 14 elements needs no third segment";
    EXPECT_EQ(6, ValueAt(6));
}

TEST_F(SmallSegmentedArray, RemovingMoreThanTheCountEmptiesTheArray) {
    AppendInts(12);
    array.RemoveLast(100);
    EXPECT_EQ(0u, array.Count());
    EXPECT_EQ(nullptr, array.Segment(1));
    AppendInts(1);
    EXPECT_EQ(static_cast<void*>(buffer), array.ElementAt(0));
}

TEST(SegmentedArray, FirstSegmentIsAWholeNumberOfElements) {
    char buffer[20];
    SegmentedArray array(8, buffer, buffer + sizeof buffer);
    EXPECT_EQ(static_cast<void*>(buffer), array.Append());
    EXPECT_EQ(static_cast<void*>(buffer + 8), array.Append());
    void* third = array.Append();
    EXPECT_EQ(array.Segment(1), third) << "16 usable bytes hold two elements";
}

TEST(SegmentedArray, RefusesABufferWithoutRoomForOneElement) {
    char buffer[4];
    EXPECT_THROW(SegmentedArray(8, buffer, buffer + sizeof buffer), SegmentedArrayBufferTooSmall);
    EXPECT_THROW(SegmentedArray(0, buffer, buffer + sizeof buffer), SegmentedArrayBufferTooSmall);
}

TEST(SegmentedArray, RefusesToGrowBeyondTwentyFourSegments) {
    char buffer[1];
    SegmentedArray array(1, buffer, buffer + 1);
    const size_t capacity = (size_t(1) << 24) - 1;
    for (size_t i = 0; i < capacity; ++i)
        array.Append();
    EXPECT_NE(nullptr, array.Segment(23));
    EXPECT_THROW(array.Append(), SegmentedArrayFull);
    EXPECT_EQ(capacity, array.Count());
}
