#include "foundation/BlockStack.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A stack of ints over a 16-byte buffer: four elements fit before the first
// heap block.
struct IntStack {
    void Push(int value) { std::memcpy(stack.Push(), &value, sizeof value); }
    int Below(size_t depth) const {
        int value;
        std::memcpy(&value, stack.Below(depth), sizeof value);
        return value;
    }
    void PushCounting(int n) {
        for (int i = 0; i < n; ++i)
            Push(static_cast<int>(stack.Count()));
    }
    bool InBuffer(const void* at) const {
        return static_cast<const char*>(at) >= buffer && static_cast<const char*>(at) < buffer + sizeof buffer;
    }
    char buffer[16];
    BlockStack stack{buffer, buffer + sizeof buffer, 4};
};

} // namespace

TEST(BlockStack, SpareBlockIsReusedAcrossABlockBoundary) {
    IntStack s;
    for (int i = 0; i < 4; ++i) {
        s.Push(i);
        EXPECT_TRUE(s.InBuffer(s.stack.Top()));
    }
    EXPECT_EQ(static_cast<void*>(s.buffer), s.stack.Top()) << "elements are placed from the end down";
    s.Push(4);
    EXPECT_FALSE(s.InBuffer(s.stack.Top()));
    EXPECT_EQ(1u, s.stack.HeapBlocksInUse());
    const char* block = static_cast<const char*>(s.stack.Top()) + 4 - 32;

    s.stack.Pop();
    EXPECT_EQ(4u, s.stack.Count());
    EXPECT_EQ(0u, s.stack.HeapBlocksInUse());
    EXPECT_EQ(static_cast<const void*>(block), s.stack.SpareBlock()) << "the 32-byte block is kept as the spare";
    EXPECT_EQ(3, s.Below(0));

    s.Push(5);
    EXPECT_EQ(static_cast<const void*>(block + 28), s.stack.Top()) << "the spare is reused, not reallocated";
    EXPECT_EQ(nullptr, s.stack.SpareBlock());
}

TEST(BlockStack, ElementsComeBackLastInFirstOutAcrossBlocks) {
    IntStack s;
    s.PushCounting(100);
    EXPECT_GE(s.stack.HeapBlocksInUse(), 2u);
    for (size_t depth = 0; depth < 100; ++depth)
        ASSERT_EQ(99 - static_cast<int>(depth), s.Below(depth));
    for (int expected = 99; expected >= 0; --expected) {
        ASSERT_EQ(expected, s.Below(0));
        s.stack.Pop();
    }
    EXPECT_EQ(0u, s.stack.Count());
    s.stack.Pop();
    EXPECT_EQ(0u, s.stack.Count()) << "popping an empty stack does nothing";
    s.Push(7);
    EXPECT_EQ(static_cast<void*>(s.buffer + 12), s.stack.Top());
}

TEST(BlockStack, ElementsBelowTheTopAreWritable) {
    IntStack s;
    s.PushCounting(10);
    int value = 42;
    std::memcpy(s.stack.Below(6), &value, sizeof value);
    s.stack.PopN(6);
    EXPECT_EQ(42, s.Below(0));
}

TEST(BlockStack, PopNMatchesSinglePops) {
    struct Case {
        int pushes;
        size_t popped;
    };
    const Case cases[] = {{3, 1}, {5, 1}, {5, 2}, {12, 8}, {12, 9}, {30, 10}, {30, 26}, {30, 27}, {60, 45}};
    for (const Case& c : cases) {
        IntStack many, single;
        many.PushCounting(c.pushes);
        single.PushCounting(c.pushes);
        many.stack.PopN(c.popped);
        for (size_t i = 0; i < c.popped; ++i)
            single.stack.Pop();
        SCOPED_TRACE(testing::Message() << c.pushes << " pushes, " << c.popped << " popped");
        ASSERT_EQ(single.stack.Count(), many.stack.Count());
        EXPECT_EQ(single.Below(0), many.Below(0));
        EXPECT_EQ(single.stack.HeapBlocksInUse(), many.stack.HeapBlocksInUse());
        EXPECT_EQ(single.stack.SpareBlock() != nullptr, many.stack.SpareBlock() != nullptr);
        many.Push(-1);
        single.Push(-1);
        EXPECT_EQ(single.Below(1), many.Below(1));
    }
}

TEST(BlockStack, ClearFreesEveryHeapBlock) {
    IntStack s;
    s.PushCounting(20);
    s.stack.PopN(8);
    ASSERT_NE(nullptr, s.stack.SpareBlock()) << "the third block, emptied, is the spare";
    s.stack.Clear();
    EXPECT_EQ(0u, s.stack.Count());
    EXPECT_EQ(0u, s.stack.HeapBlocksInUse());
    EXPECT_EQ(nullptr, s.stack.SpareBlock());
    s.Push(1);
    EXPECT_EQ(static_cast<void*>(s.buffer + 12), s.stack.Top());

    s.PushCounting(19);
    s.stack.PopN(20);
    EXPECT_EQ(0u, s.stack.HeapBlocksInUse());
    EXPECT_EQ(nullptr, s.stack.SpareBlock()) << "popping every element is Clear";
}

TEST(BlockStack, FirstBlockIsAWholeNumberOfElements) {
    char buffer[10];
    BlockStack stack(buffer, buffer + sizeof buffer, 4);
    EXPECT_EQ(static_cast<void*>(buffer + 6), stack.Push());
    EXPECT_EQ(static_cast<void*>(buffer + 2), stack.Push());
    void* third = stack.Push();
    EXPECT_TRUE(third < static_cast<void*>(buffer) || third >= static_cast<void*>(buffer + sizeof buffer));
    EXPECT_EQ(1u, stack.HeapBlocksInUse());
}

TEST(BlockStack, GrowsFromAnEmptyFirstBlock) {
    BlockStack stack(nullptr, nullptr, 8);
    for (int i = 0; i < 10; ++i)
        ASSERT_NE(nullptr, stack.Push());
    EXPECT_EQ(10u, stack.Count());
    EXPECT_THROW(BlockStack(nullptr, nullptr, 0), BlockStackElementSizeZero);
}
