#include "foundation/SharedSectionLock.h"

#include "foundation/Mutex.h"
#include "foundation/tests/ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

static_assert(!std::is_copy_constructible<SharedSectionLock>::value, "owners are never copied");

TEST(SharedSectionLock, EntersAtConstructionAndLeavesAtDestruction) {
    Mutex mutex;
    {
        SharedSectionLock lock(mutex.Section());
        EXPECT_FALSE(OtherThreadCanEnter(mutex.Section()));
    }
    EXPECT_TRUE(OtherThreadCanEnter(mutex.Section()));
}

// A holder that leaves twice would undo an entry it does not own: the outer
// entry would then be lost.
TEST(SharedSectionLock, AMovedHolderLeavesExactlyOnce) {
    Mutex mutex;
    ScopedLock outer = AcquireLock(mutex);
    {
        SharedSectionLock first(mutex.Section());
        SharedSectionLock second(std::move(first));
        EXPECT_EQ(nullptr, first.Section());
        EXPECT_EQ(mutex.Section(), second.Section());
    }
    EXPECT_FALSE(OtherThreadCanEnter(mutex.Section())) << "the outer entry must still hold";
    outer.Reset();
    EXPECT_TRUE(OtherThreadCanEnter(mutex.Section()));
}
