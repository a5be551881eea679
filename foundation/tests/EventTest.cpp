#include "foundation/Event.h"

#include "foundation/ThreadHandle.h"
#include "foundation/WindowsError.h"
#include "foundation/tests/ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

TEST(MicrosecondsToTimeout, ConvertsToWin32Milliseconds) {
    struct Case {
        int64_t microseconds;
        uint32_t expected;
    };
    const Case cases[] = {
        {0, 0},
        {999, 0},
        {1000, 1},
        {1999, 1},
        {-5000, 0},
        {-999, 0},
        {std::numeric_limits<int64_t>::min(), 0},
        {std::numeric_limits<int64_t>::max(), 0xFFFFFFFFu},
        {std::numeric_limits<int64_t>::max() - 1, 0xFFFFFFFEu},
        {5000000000000ll, 0xFFFFFFFEu},
        {4294967294999ll, 0xFFFFFFFEu},
        {4294967295000ll, 0xFFFFFFFEu},
        {4294967293999ll, 0xFFFFFFFDu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, MicrosecondsToTimeout(c.microseconds)) << c.microseconds;
}

TEST(Event, IsManualResetAndStartsUnsignalled) {
    Event event;
    EXPECT_FALSE(event.Wait(0));
    event.Set();
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.Wait(0)) << "a wait does not reset the event";
    event.Reset();
    EXPECT_FALSE(event.Wait(0));
}

TEST(Event, WakesAWaiterOnAnotherThread) {
    Event ready;
    LambdaBody body([&] { ready.Set(); });
    ThreadHandle thread = StartThreadHolder(body);
    EXPECT_TRUE(ready.Wait(TestTimeout));
}

TEST(Event, FailsLoudlyOnceReleased) {
    Event event;
    event.Release();
    EXPECT_EQ(nullptr, event.Handle());
    EXPECT_THROW(event.Set(), Windows::Error);
    EXPECT_THROW(event.Wait(0), Windows::Error);
}

TEST(Event, MovingHandsTheHandleOver) {
    Event first;
    void* handle = first.Handle();
    Event second(std::move(first));
    EXPECT_EQ(nullptr, first.Handle());
    EXPECT_EQ(handle, second.Handle());
    second.Set();
    EXPECT_TRUE(second.Wait(0));
}
