#include "foundation/OwnerHolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records every value it frees; 0 is the empty value.
std::vector<int> freed;
struct RecordingTraits {
    using Value = int;
    static int Null() { return 0; }
    static void Free(int value) { freed.push_back(value); }
};
using Holder = OwnerHolder<RecordingTraits>;

Holder MakeHolder(int value) {
    Holder made(value);
    return made;
}

class OwnerHolderTest : public ::testing::Test {
protected:
    void SetUp() override { freed.clear(); }
};

} // namespace

TEST_F(OwnerHolderTest, FreesItsValueOnceWhenItGoes) {
    {
        Holder empty;
        Holder held(7);
        EXPECT_EQ(7, held.Get());
    }
    EXPECT_EQ(std::vector<int>{7}, freed);
}

TEST_F(OwnerHolderTest, ReleaseGivesTheValueAwayWithoutFreeingIt) {
    {
        Holder held(3);
        EXPECT_EQ(3, held.Release());
        EXPECT_TRUE(held.IsEmpty());
    }
    EXPECT_TRUE(freed.empty());
}

TEST_F(OwnerHolderTest, AssignTakesTheNewValueBeforeFreeingTheOld) {
    Holder held(1);
    held.Assign(2);
    EXPECT_EQ(std::vector<int>{1}, freed);
    EXPECT_EQ(2, held.Get());
    Holder other(5);
    held.Assign(MakeTransferRecord(other));
    EXPECT_TRUE(other.IsEmpty());
    EXPECT_EQ(5, held.Get());
    held = std::move(held);
    EXPECT_EQ(5, held.Get()) << "moving a holder onto itself keeps its value";
    held.Reset();
    EXPECT_EQ((std::vector<int>{1, 2, 5}), freed);
}

TEST_F(OwnerHolderTest, LeavesFunctionsByValueWithoutFreeing) {
    Holder moved = MakeHolder(9);
    Holder transferred(MakeTransferRecord(moved));
    EXPECT_TRUE(moved.IsEmpty());
    EXPECT_EQ(9, transferred.Get());
    EXPECT_TRUE(freed.empty());
}
