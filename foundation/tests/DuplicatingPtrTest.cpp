#include "foundation/DuplicatingPtr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(DuplicatingPtr, CopiesThePointee) {
    DuplicatingPtr<std::string> original(new std::string("a"));
    DuplicatingPtr<std::string> copy(original);
    ASSERT_TRUE(copy);
    EXPECT_NE(original.Get(), copy.Get());
    *original = "b";
    EXPECT_EQ("a", *copy);

    DuplicatingPtr<std::string> assigned;
    assigned = original;
    EXPECT_EQ("b", *assigned);
    EXPECT_NE(original.Get(), assigned.Get());
}

TEST(DuplicatingPtr, NullCopiesAsNull) {
    DuplicatingPtr<std::string> empty;
    DuplicatingPtr<std::string> copy(empty);
    EXPECT_FALSE(copy);
    DuplicatingPtr<std::string> full(new std::string("x"));
    full = empty;
    EXPECT_FALSE(full);
}

TEST(DuplicatingPtr, MovesAndReleases) {
    DuplicatingPtr<std::string> original(new std::string("a"));
    std::string* pointee = original.Get();
    DuplicatingPtr<std::string> moved(std::move(original));
    EXPECT_EQ(pointee, moved.Get());
    EXPECT_FALSE(original);
    std::unique_ptr<std::string> released(moved.Release());
    EXPECT_EQ(pointee, released.get());
    EXPECT_FALSE(moved);
}

} // namespace
