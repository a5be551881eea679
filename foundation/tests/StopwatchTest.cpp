#include "foundation/Stopwatch.h"

#include "foundation/Time.h"

#include <gtest/gtest.h>

namespace {

// Spins on the clock itself, so the wait is exact whatever the scheduler does.
void SpinFor(uint64_t microseconds) {
    uint64_t start = MicrosecondClock();
    while (MicrosecondClock() - start < microseconds) {
    }
}

} // namespace

TEST(Stopwatch, AccumulatesIntervalsAcrossStops) {
    Stopwatch watch;
    EXPECT_EQ(0u, watch.Elapsed());
    watch.Start();
    SpinFor(10000);
    watch.Stop();
    uint64_t stopped = watch.Elapsed();
    EXPECT_GE(stopped, 10000u);
    EXPECT_EQ(stopped, watch.Elapsed()) << "a stopped watch stands still";
    watch.Start();
    SpinFor(5000);
    EXPECT_GE(watch.Elapsed(), 15000u);
    EXPECT_GE(watch.Elapsed(), stopped + 5000);
    EXPECT_TRUE(watch.IsRunning());
}

TEST(Stopwatch, StartingARunningWatchOnlyMovesItsStart) {
    Stopwatch watch;
    watch.Start();
    SpinFor(5000);
    uint64_t restartedAt = MicrosecondClock();
    watch.Start();
    watch.Stop();
    uint64_t elapsed = watch.Elapsed();
    EXPECT_LE(elapsed, MicrosecondClock() - restartedAt);
}

TEST(Stopwatch, StopWithoutStartAddsNothing) {
    Stopwatch watch;
    watch.Stop();
    EXPECT_EQ(0u, watch.Elapsed());
    watch.Start();
    watch.Stop();
    uint64_t once = watch.Elapsed();
    watch.Stop();
    EXPECT_EQ(once, watch.Elapsed()) << "a second Stop must not add the clock's reading";
}

TEST(Stopwatch, ResetAndRestart) {
    Stopwatch watch;
    watch.Start();
    SpinFor(2000);
    watch.Reset();
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(0u, watch.Elapsed());
    watch.Start();
    SpinFor(2000);
    watch.Stop();
    uint64_t before = watch.Elapsed();
    uint64_t restartedAt = MicrosecondClock();
    watch.Restart();
    EXPECT_TRUE(watch.IsRunning());
    uint64_t elapsed = watch.Elapsed();
    EXPECT_LE(elapsed, MicrosecondClock() - restartedAt) << "Restart drops what was accumulated";
    EXPECT_GE(before, 2000u);
}
