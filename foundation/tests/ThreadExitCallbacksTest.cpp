#include "foundation/ThreadExitCallbacks.h"

#include "foundation/Event.h"
#include "foundation/ThreadHandle.h"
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

} // namespace

TEST(ThreadExitCallbacks, RunInRegistrationOrderOnEveryThreadEnd) {
    AddThreadExitCallback(&RecordA);
    AddThreadExitCallback(&RecordB);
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
TEST(ThreadExitCallbacks, RegistrationIsSafeWhileThreadsEnd) {
    constexpr int threads = 8, registrationsEach = 4000;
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
    countingCalls = 0;
    RunThreadExitCallbacks();
    EXPECT_EQ(threads * registrationsEach, countingCalls);
}
