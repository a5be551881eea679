#include "breakdown/BlockArena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

namespace {

bool IsAligned(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) % 8 == 0;
}

TEST(BlockArena, AllocationsAreRoundedToEightBytesAndAligned) {
    alignas(8) unsigned char buffer[64];
    BlockArena arena(buffer, buffer + sizeof buffer);
    char* first = static_cast<char*>(arena.Allocate(1));
    char* second = static_cast<char*>(arena.Allocate(0));
    char* third = static_cast<char*>(arena.Allocate(9));
    char* fourth = static_cast<char*>(arena.Allocate(8));
    EXPECT_EQ(reinterpret_cast<char*>(buffer), first);
    EXPECT_EQ(first + 8, second);
    EXPECT_EQ(second + 8, third);
    EXPECT_EQ(third + 16, fourth);
    EXPECT_TRUE(arena.IsInFirstBlock());
}

TEST(BlockArena, AnUnalignedOwnerBufferIsAlignedInwards) {
    alignas(8) unsigned char buffer[40];
    BlockArena arena(buffer + 3, buffer + sizeof buffer - 1);
    void* p = arena.Allocate(8);
    EXPECT_TRUE(IsAligned(p));
    EXPECT_EQ(static_cast<void*>(buffer + 8), p);
    EXPECT_EQ(24u, arena.CurrentBlockSize()) << "both ends move inwards";
}

TEST(BlockArena, ThousandSmallAllocationsSpillIntoOneDoubledHeapBlockThatResetFrees) {
    InlineBlockArena arena;
    EXPECT_EQ(15360u, arena.CurrentBlockSize());
    for (int i = 0; i < 640; ++i)
        arena.Allocate(24);
    EXPECT_TRUE(arena.IsInFirstBlock()) << "640 allocations of 24 bytes fill the first block exactly";
    for (int i = 640; i < 1000; ++i)
        EXPECT_TRUE(IsAligned(arena.Allocate(24)));
    EXPECT_FALSE(arena.IsInFirstBlock());
    EXPECT_EQ(30720u, arena.CurrentBlockSize());
    EXPECT_EQ(1u, arena.HeapBlockCount());
    arena.Reset();
    EXPECT_TRUE(arena.IsInFirstBlock());
    EXPECT_EQ(0u, arena.HeapBlockCount());
    EXPECT_EQ(15360u, arena.CurrentBlockSize());
}

TEST(BlockArena, ARequestLargerThanTwiceTheBlockGetsABlockOfItsOwnSize) {
    alignas(8) unsigned char buffer[32];
    BlockArena arena(buffer, buffer + sizeof buffer);
    arena.Allocate(100);
    EXPECT_EQ(104u, arena.CurrentBlockSize());
    arena.Allocate(8);
    EXPECT_EQ(208u, arena.CurrentBlockSize());
    EXPECT_EQ(2u, arena.HeapBlockCount());
}

TEST(BlockArena, ReleaseGivesBackTheLastAllocationAndKeepsAnEmptiedBlockAsSpare) {
    alignas(8) unsigned char buffer[16];
    BlockArena arena(buffer, buffer + sizeof buffer);
    arena.Allocate(16);
    void* spilled = arena.Allocate(8);
    EXPECT_FALSE(arena.IsInFirstBlock());
    arena.Release(spilled);
    EXPECT_TRUE(arena.IsInFirstBlock());
    EXPECT_EQ(1u, arena.HeapBlockCount()) << "the emptied block is kept as the spare";
    EXPECT_EQ(spilled, arena.Allocate(8)) << "the spare is used again";
    EXPECT_EQ(1u, arena.HeapBlockCount());
    void* again = arena.Allocate(8);
    arena.Release(again);
    EXPECT_EQ(again, arena.Allocate(8)) << "a release inside a block only moves the cursor";
}

TEST(BlockArena, ASpareTooSmallForTheRequestIsDropped) {
    alignas(8) unsigned char buffer[16];
    BlockArena arena(buffer, buffer + sizeof buffer);
    arena.Allocate(16);
    arena.Release(arena.Allocate(8)); // spare of 32 bytes
    arena.Allocate(64);
    EXPECT_EQ(64u, arena.CurrentBlockSize());
    EXPECT_EQ(1u, arena.HeapBlockCount());
}

TEST(BlockArena, AnImpossibleRequestThrowsBadAlloc) {
    alignas(8) unsigned char buffer[16];
    BlockArena arena(buffer, buffer + sizeof buffer);
    EXPECT_THROW(arena.Allocate(SIZE_MAX), std::bad_alloc);
    EXPECT_THROW(arena.Allocate(SIZE_MAX - 20), std::bad_alloc);
    EXPECT_TRUE(arena.IsInFirstBlock());
    EXPECT_NE(nullptr, arena.Allocate(16));
}

struct Refuses {
    explicit Refuses(bool refuse) {
        if (refuse)
            throw std::runtime_error("refused");
    }
    char payload[24];
};

TEST(BlockArena, MakeReleasesTheStorageOfAFailedConstruction) {
    alignas(8) unsigned char buffer[64];
    BlockArena arena(buffer, buffer + sizeof buffer);
    Refuses* kept = arena.Make<Refuses>(false);
    EXPECT_THROW(arena.Make<Refuses>(true), std::runtime_error);
    Refuses* next = arena.Make<Refuses>(false);
    EXPECT_EQ(reinterpret_cast<char*>(kept) + 24, reinterpret_cast<char*>(next));
}

} // namespace
