#include "foundation/CountedPtr.h"

#include "foundation/Event.h"
#include "foundation/ThreadHandle.h"
#include "foundation/tests/ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

struct Tracked {
    explicit Tracked(std::atomic<int>& deletions) : deletions(deletions) {}
    ~Tracked() { ++deletions; }
    std::atomic<int>& deletions;
};

} // namespace

TEST(CountedPtr, ThePointeeIsDeletedOnceWhenTheLastCopyGoes) {
    std::atomic<int> deletions{0};
    {
        CountedPtr<Tracked> first(new Tracked(deletions));
        EXPECT_TRUE(first.IsUnique());
        {
            CountedPtr<Tracked> second(first);
            CountedPtr<Tracked> third;
            third = second;
            third = third;
            EXPECT_EQ(first.Get(), third.Get());
            EXPECT_FALSE(first.IsUnique());
        }
        EXPECT_EQ(0, deletions.load());
        EXPECT_TRUE(first.IsUnique());
    }
    EXPECT_EQ(1, deletions.load());
}

TEST(CountedPtr, AssignmentReleasesThePreviousPointee) {
    std::atomic<int> deletionsA{0}, deletionsB{0};
    CountedPtr<Tracked> a(new Tracked(deletionsA));
    CountedPtr<Tracked> b(new Tracked(deletionsB));
    b = a;
    EXPECT_EQ(1, deletionsB.load());
    EXPECT_EQ(0, deletionsA.load());
    a.Swap(b);
    EXPECT_EQ(a.Get(), b.Get());
}

TEST(CountedPtr, TakesThePointeeFromItsSoleOwner) {
    std::atomic<int> deletions{0};
    OwnedPtr<Tracked> owner(new Tracked(deletions));
    Tracked* raw = owner.Get();
    {
        CountedPtr<Tracked> shared(std::move(owner));
        EXPECT_TRUE(owner.IsEmpty());
        EXPECT_EQ(raw, shared.Get());
    }
    EXPECT_EQ(1, deletions.load());
    CountedPtr<Tracked> empty;
    EXPECT_FALSE(empty);
}

// Copies ending on several threads at once: exactly one of them deletes.
TEST(CountedPtr, CopiesEndingOnManyThreadsDeleteOnce) {
    constexpr int threads = 4;
    for (int round = 0; round < 50; ++round) {
        std::atomic<int> deletions{0};
        std::vector<std::unique_ptr<CountedPtr<Tracked>>> copies;
        copies.push_back(std::make_unique<CountedPtr<Tracked>>(new Tracked(deletions)));
        for (int i = 1; i < threads; ++i)
            copies.push_back(std::make_unique<CountedPtr<Tracked>>(*copies[0]));
        Event go;
        std::vector<std::unique_ptr<LambdaBody>> bodies;
        for (int i = 0; i < threads; ++i)
            bodies.push_back(std::make_unique<LambdaBody>([&, i] {
                go.Wait(TestTimeout);
                copies[i].reset();
            }));
        {
            std::vector<ThreadHandle> running;
            for (auto& body : bodies)
                running.push_back(StartThreadHolder(*body));
            go.Set();
        }
        ASSERT_EQ(1, deletions.load()) << "round " << round;
    }
}

TEST(LockedReferenceCount, CountsItsCopies) {
    LockedReferenceCount count;
    EXPECT_TRUE(count.IsUnique());
    {
        LockedReferenceCount copy(count);
        EXPECT_FALSE(count.IsUnique());
        copy = copy;
        EXPECT_FALSE(copy.IsUnique());
        LockedReferenceCount other;
        other = count;
        other.Swap(copy);
    }
    EXPECT_TRUE(count.IsUnique());
}
