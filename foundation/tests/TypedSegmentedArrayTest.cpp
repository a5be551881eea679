#include "foundation/TypedSegmentedArray.h"

#include "foundation/Stringy.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Counts the live objects so that a missed destructor or a double one shows.
struct Counted {
    static int live;
    explicit Counted(int v) : value(v) {
        if (v < 0)
            throw std::runtime_error("refused");
        ++live;
    }
    ~Counted() { --live; }
    int value;
};
int Counted::live = 0;

} // namespace

TEST(TypedSegmentedArray, ConstructsAndDestroysEveryElementAcrossSegments) {
    {
        TypedSegmentedArray<Counted, 2> array;
        for (int i = 0; i < 50; ++i)
            array.Append(i);
        EXPECT_EQ(50, Counted::live);
        EXPECT_EQ(49, array.Back().value);
        array.RemoveLast(20);
        EXPECT_EQ(30, Counted::live);
        EXPECT_EQ(29, array.Back().value);
        array.RemoveLast(100);
        EXPECT_TRUE(array.IsEmpty());
        EXPECT_EQ(0, Counted::live);
        array.Append(7);
    }
    EXPECT_EQ(0, Counted::live);
}

TEST(TypedSegmentedArray, AFailingConstructorLeavesTheArrayUnchanged) {
    TypedSegmentedArray<Counted, 2> array;
    array.Append(1);
    EXPECT_THROW(array.Append(-1), std::runtime_error);
    EXPECT_EQ(1u, array.Count());
    EXPECT_EQ(1, Counted::live);
}

TEST(TypedSegmentedArray, ElementsKeepTheirPlaceWhenTheArrayGrows) {
    TypedSegmentedArray<Stringy, 1> array;
    const Stringy* first = &array.Append("a text long enough to be remembered");
    for (int i = 0; i < 40; ++i)
        array.Append(Stringy(static_cast<int32_t>(i)));
    EXPECT_EQ(first, &array[0]);
    EXPECT_STREQ("a text long enough to be remembered", array[0].CStr());
    EXPECT_STREQ("39", array[40].CStr());
}
