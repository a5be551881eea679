#include "foundation/ThreadHandle.h"

#include "foundation/Event.h"
#include "foundation/ThreadExitCallbacks.h"
#include "foundation/tests/ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>

TEST(ThreadHandle, DestructionJoinsTheThread) {
    std::atomic<int> runs{0};
    Event go;
    LambdaBody body([&] {
        go.Wait(TestTimeout);
        ++runs;
    });
    {
        ThreadHandle thread = StartThreadHolder(body);
        EXPECT_FALSE(thread.IsEmpty());
        go.Set();
    }
    EXPECT_EQ(1, runs.load()) << "the body ran once and had ended when the holder went";
}

TEST(ThreadHandle, AssignBlocksUntilTheOlderThreadEnds) {
    Event releaseOld, assigned;
    std::atomic<bool> oldEnded{false};
    LambdaBody oldBody([&] {
        releaseOld.Wait(TestTimeout);
        oldEnded = true;
    });
    LambdaBody newBody([] {});
    ThreadHandle held = StartThreadHolder(oldBody);
    std::atomic<bool> endedWhenAssigned{false};
    LambdaBody assigner([&] {
        held.Assign(StartThreadHolder(newBody));
        endedWhenAssigned = oldEnded.load();
        assigned.Set();
    });
    ThreadHandle assigning = StartThreadHolder(assigner);
    EXPECT_FALSE(assigned.Wait(200 * 1000)) << "Assign returned while the older thread was still running";
    releaseOld.Set();
    ASSERT_TRUE(assigned.Wait(TestTimeout));
    EXPECT_TRUE(endedWhenAssigned.load());
    assigning.Reset();
    EXPECT_FALSE(held.IsEmpty()) << "the holder keeps the new thread";
}

TEST(ThreadHandle, OwnershipMovesOnlyByTransfer) {
    LambdaBody body([] {});
    ThreadHandle first = StartThreadHolder(body);
    void* handle = first.Get();
    ThreadHandle second(MakeTransferRecord(first));
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_EQ(handle, second.Get());
    ThreadHandle third(std::move(second));
    EXPECT_TRUE(second.IsEmpty());
    JoinThreadHandle(std::move(third));
    EXPECT_TRUE(third.IsEmpty());
    static_assert(!std::is_copy_constructible<ThreadHandle>::value, "owners are never copied");
    static_assert(!std::is_copy_assignable<ThreadHandle>::value, "owners are never copied");
}

TEST(ThreadHandle, JoiningNoThreadDoesNothing) {
    EXPECT_NO_THROW(JoinThread(nullptr));
    ThreadHandle empty;
    EXPECT_NO_THROW(empty.Reset());
}

namespace {
// Would end the death-test child with exit code 0 if the thread-exit
// call-backs ran after a failed body.
void ExitCleanly() {
    std::_Exit(0);
}
} // namespace

TEST(ThreadHandleDeathTest, AnExceptionLeavingTheBodyEndsTheProcessWithoutExitCallbacks) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            AddThreadExitCallback(&ExitCleanly);
            LambdaBody body([] { throw std::runtime_error("escaping"); });
            ThreadHandle thread = StartThreadHolder(body);
            thread.Reset();
        },
        "escaping");
}
