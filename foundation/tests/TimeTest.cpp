#include "foundation/Time.h"

#include <gtest/gtest.h>

TEST(Time, DurationConstants) {
    EXPECT_EQ(1, MicrosecondUnit());
    EXPECT_EQ(1000, MillisecondDuration());
    EXPECT_EQ(1000000, MakeOneSecond());
    EXPECT_EQ(60000000, MinuteDuration());
    EXPECT_EQ(3600000000LL, MakeOneHour());
    EXPECT_EQ(86400000000LL, DayDuration());
    EXPECT_EQ(250000, MultiplyDuration(250, MillisecondDuration()));
    EXPECT_EQ(8640000000000LL, MultiplyDuration(DayDuration(), 100)) << "a full 64-bit product";
    EXPECT_EQ(86400, DivideDuration(DayDuration(), MakeOneSecond()));
    EXPECT_EQ(-1, DivideDuration(-1500000, MakeOneSecond())) << "signed division truncates toward zero";
}

TEST(Time, ComparesAsSignedValues) {
    Time before(-5), after(7);
    EXPECT_TRUE(before < after);
    EXPECT_TRUE(after > before);
    EXPECT_TRUE(before != after);
    EXPECT_TRUE(before == Time(-5));
    EXPECT_EQ(12, after - before);
    EXPECT_EQ(after, before + 12);
    EXPECT_TRUE(ZeroTime() < NeverTime());
    EXPECT_EQ(INT64_MAX, NeverTime().microseconds);
}

TEST(Time, CurrentTimeIsWholeSecondsAfter2020) {
    Time now = CurrentTime();
    EXPECT_EQ(0, now.microseconds % MakeOneSecond());
    EXPECT_GT(now.microseconds, 1577836800LL * MakeOneSecond());
}

TEST(CounterScale, ReducesTheFrequencyAndKeepsTheRate) {
    struct Case {
        int64_t frequency;
        int64_t reducedFrequency;
        int64_t scale;
        int64_t counter;
        uint64_t microseconds;
    } cases[] = {
        {1000, 1000, 1000000, 1500, 1500000},
        {10000, 10000, 1000000, 10000, 1000000},
        {10000000, 10000, 1000, 10000000, 1000000},
        {3579545, 3579, 1000, 3579545, 1000152},
        {1000000000000LL, 1000000, 1, 1000000000000LL, 1000000},
    };
    for (const Case& c : cases) {
        CounterScale scale(c.frequency);
        EXPECT_TRUE(scale.IsUsable());
        EXPECT_EQ(c.reducedFrequency, scale.Frequency()) << c.frequency;
        EXPECT_EQ(c.scale, scale.Scale()) << c.frequency;
        EXPECT_EQ(c.microseconds, scale.Microseconds(c.counter)) << c.frequency;
    }
}

TEST(CounterScale, ZeroFrequencyIsNotUsableAndNeverDivides) {
    for (int64_t frequency : {0LL, -1LL, -10000000LL}) {
        CounterScale scale(frequency);
        EXPECT_FALSE(scale.IsUsable()) << frequency;
        EXPECT_EQ(0u, scale.Microseconds(123456789)) << frequency;
    }
}

TEST(Time, MicrosecondClockRunsForward) {
    uint64_t first = MicrosecondClock();
    uint64_t later = first;
    while (later == first)
        later = MicrosecondClock();
    EXPECT_GT(later, first);
}
