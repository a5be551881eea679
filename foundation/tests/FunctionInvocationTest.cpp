#include "foundation/FunctionInvocation.h"

#include "foundation/ThreadHandle.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {
bool received = false;
void Remember(bool flag) {
    received = flag;
}
void FailWhen(bool fail) {
    if (fail)
        throw std::runtime_error("start-up failed");
}
} // namespace

TEST(FunctionInvocation, CallsTheFunctionWithTheFlagOnItsThread) {
    FunctionInvocation<void (*)(bool)> invocation(&Remember, true);
    received = false;
    JoinThreadHandle(StartThreadHolder(invocation));
    EXPECT_TRUE(received);
    EXPECT_FALSE(invocation.Failure().IsCaptured());
}

TEST(FunctionInvocation, HandsAFailureToTheJoiningThread) {
    FunctionInvocation<void (*)(bool)> invocation(&FailWhen, true);
    JoinThreadHandle(StartThreadHolder(invocation));
    ASSERT_TRUE(invocation.Failure().IsCaptured());
    EXPECT_THROW(invocation.Failure().RethrowIfCaptured(), CopiedStdException);
    EXPECT_THROW(invocation.Failure().RethrowIfCaptured(), CopiedStdException) << "the failure stays";

    FunctionInvocation<void (*)(bool)> succeeding(&FailWhen, false);
    JoinThreadHandle(StartThreadHolder(succeeding));
    EXPECT_NO_THROW(succeeding.Failure().RethrowIfCaptured());
}
