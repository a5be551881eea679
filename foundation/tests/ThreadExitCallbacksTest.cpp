#include "foundation/ThreadExitCallbacks.h"

#include "foundation/Event.h"
#include "foundation/ThreadHandle.h"
#include "foundation/tests/ChildTestRun.h"
#include "foundation/tests/ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The registered call-backs stay for the whole test program and run on every
// later thread end, so they only record on threads that ask for it.
thread_local std::string* recorder = nullptr;
void RecordA() {
    if (recorder)
        *recorder += 'A';
}
void RecordB() {
    if (recorder)
        *recorder += 'B';
}

thread_local int countingCalls = 0;
void Counting() {
    ++countingCalls;
}

// How often Counting is registered now: the calls of one run of the list.
int CountingRegistrations() {
    countingCalls = 0;
    RunThreadExitCallbacks();
    return countingCalls;
}

} // namespace

// Call-backs cannot be taken back, so the tests that register them run in a
// child process of their own, which leaves the list of this program as it
// was for every later test and every repetition.
TEST(ThreadExitCallbacks, RegisteringTestsRunInAProcessOfTheirOwn) {
    EXPECT_TRUE(ChildTestRun::RunChildSuite("DISABLED_ThreadExitCallbackList", "KVE_THREAD_EXIT_LIST", "1"));
}

TEST(DISABLED_ThreadExitCallbackList, RunInRegistrationOrderOnEveryThreadEnd) {
    // Registered once per process, so that a repeated run finds the same list.
    static const bool registered = [] {
        AddThreadExitCallback(&RecordA);
        AddThreadExitCallback(&RecordB);
        return true;
    }();
    ASSERT_TRUE(registered);
    std::string first, second;
    LambdaBody recordFirst([&] { recorder = &first; });
    LambdaBody recordSecond([&] { recorder = &second; });
    JoinThreadHandle(StartThreadHolder(recordFirst));
    JoinThreadHandle(StartThreadHolder(recordSecond));
    EXPECT_EQ("AB", first);
    EXPECT_EQ("AB", second);

    std::string here;
    recorder = &here;
    RunThreadExitCallbacks();
    recorder = nullptr;
    EXPECT_EQ("AB", here);
}

// Threads register while others end (and run the list): no registration may
// be lost.
TEST(DISABLED_ThreadExitCallbackList, RegistrationIsSafeWhileThreadsEnd) {
    constexpr int threads = 8, registrationsEach = 4000;
    const int before = CountingRegistrations();
    Event go;
    LambdaBody registering([&] {
        go.Wait(TestTimeout);
        for (int i = 0; i < registrationsEach; ++i) {
            AddThreadExitCallback(&Counting);
            if (i % 500 == 0)
                RunThreadExitCallbacks();
        }
    });
    {
        std::vector<ThreadHandle> running;
        for (int t = 0; t < threads; ++t)
            running.push_back(StartThreadHolder(registering));
        go.Set();
    }
    EXPECT_EQ(before + threads * registrationsEach, CountingRegistrations());
}

CHILD_TEST_REPORT(DISABLED_ThreadExitCallbackList)
