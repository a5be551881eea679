#include "foundation/ReferenceCounterPL.h"

#include "foundation/Event.h"
#include "foundation/ThreadHandle.h"
#include "foundation/tests/ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

// An owner in the two styles the system uses: it releases its resource when
// it is the last copy, asking either IsLast before the count goes or Release.
struct CheckingOwner : ReferenceCounterPL {
    explicit CheckingOwner(std::atomic<int>& releases) : releases(&releases) {}
    ~CheckingOwner() override {
        if (IsLast())
            ++*releases;
    }
    std::atomic<int>* releases;
};
struct ReleasingOwner : ReferenceCounterPL {
    explicit ReleasingOwner(std::atomic<int>& releases) : releases(&releases) {}
    ~ReleasingOwner() override {
        if (Release())
            ++*releases;
    }
    std::atomic<int>* releases;
};

template <class Owner> class ReferenceCounterOwners : public ::testing::Test {};
using OwnerStyles = ::testing::Types<CheckingOwner, ReleasingOwner>;
TYPED_TEST_SUITE(ReferenceCounterOwners, OwnerStyles);

} // namespace

TYPED_TEST(ReferenceCounterOwners, AnUncopiedOwnerIsTheLast) {
    std::atomic<int> releases{0};
    {
        TypeParam owner(releases);
        EXPECT_TRUE(owner.IsLast());
    }
    EXPECT_EQ(1, releases.load());
}

// Copying an owner that has no count yet must give both one shared count, so
// that only the last of them releases.
TYPED_TEST(ReferenceCounterOwners, CopiesReleaseOnceWhateverTheOrder) {
    struct Case {
        int copies;
        bool chained; // each copy made from the previous copy, not the original
        bool originalFirst;
    };
    const Case cases[] = {{1, false, true},  {1, false, false}, {3, false, true},
                          {3, false, false}, {3, true, true},   {3, true, false}};
    for (const Case& c : cases) {
        std::atomic<int> releases{0};
        {
            auto original = std::make_unique<TypeParam>(releases);
            std::vector<std::unique_ptr<TypeParam>> copies;
            for (int i = 0; i < c.copies; ++i)
                copies.push_back(std::make_unique<TypeParam>(c.chained && i > 0 ? *copies.back() : *original));
            EXPECT_FALSE(original->IsLast());
            if (c.originalFirst)
                original.reset();
            while (copies.size() > 1) {
                copies.pop_back();
                EXPECT_EQ(0, releases.load());
            }
            if (original) {
                EXPECT_FALSE(copies.back()->IsLast());
                copies.clear();
                EXPECT_TRUE(original->IsLast());
            } else {
                EXPECT_TRUE(copies.back()->IsLast());
            }
        }
        EXPECT_EQ(1, releases.load()) << c.copies << " copies, chained " << c.chained << ", original first "
                                      << c.originalFirst;
    }
}

TYPED_TEST(ReferenceCounterOwners, AssignmentSharesTheSourcesCount) {
    std::atomic<int> releasesA{0}, releasesB{0};
    {
        TypeParam a(releasesA);
        TypeParam b(releasesB);
        TypeParam c(b);
        b = a; // b leaves c's count and joins a's, and now owns what a owns
        EXPECT_TRUE(c.IsLast());
        EXPECT_FALSE(a.IsLast());
        a = a;
        EXPECT_FALSE(a.IsLast()) << "self-assignment keeps the share";
    }
    EXPECT_EQ(1, releasesA.load()) << "a and b share one count";
    EXPECT_EQ(1, releasesB.load()) << "c was left alone with b's old count";
}

TEST(ReferenceCounterPL, CopiesEndingOnTwoThreadsAtOnceReleaseOnce) {
    for (int round = 0; round < 100; ++round) {
        std::atomic<int> releases{0};
        auto first = std::make_unique<ReleasingOwner>(releases);
        auto second = std::make_unique<ReleasingOwner>(*first);
        Event go;
        LambdaBody endFirst([&] {
            go.Wait(TestTimeout);
            first.reset();
        });
        LambdaBody endSecond([&] {
            go.Wait(TestTimeout);
            second.reset();
        });
        {
            ThreadHandle a = StartThreadHolder(endFirst);
            ThreadHandle b = StartThreadHolder(endSecond);
            go.Set();
        }
        ASSERT_EQ(1, releases.load()) << "round " << round;
    }
}
