#pragma once
// Time values: signed 64-bit microseconds since 1970-01-01 00:00:00 UTC, and
// durations in the same unit; the system's clocks.
#include <cstdint>

// A signed count of microseconds; the difference of two Time values.
using Duration = int64_t;

constexpr Duration MicrosecondUnit() {
    return 1;
}
constexpr Duration MillisecondDuration() {
    return 1000;
}
constexpr Duration MakeOneSecond() {
    return 1000000;
}
constexpr Duration MinuteDuration() {
    return 60 * MakeOneSecond();
}
constexpr Duration MakeOneHour() {
    return 60 * MinuteDuration();
}
constexpr Duration DayDuration() {
    return 24 * MakeOneHour();
}

// Full 64-bit product and quotient of durations (a quotient of two durations
// is a plain count).
constexpr int64_t MultiplyDuration(int64_t a, int64_t b) {
    return a * b;
}
constexpr int64_t DivideDuration(int64_t a, int64_t b) {
    return a / b;
}

// A point in time: microseconds since 1970-01-01 00:00:00 UTC. The largest
// value (NeverTime) stands for a time that never comes.
struct Time {
    int64_t microseconds = 0;

    constexpr Time() = default;
    constexpr explicit Time(int64_t microseconds) : microseconds(microseconds) {}
};

constexpr Time ZeroTime() {
    return Time(0);
}
constexpr Time NeverTime() {
    return Time(INT64_MAX);
}

constexpr Duration operator-(Time a, Time b) {
    return a.microseconds - b.microseconds;
}
constexpr Time operator+(Time t, Duration d) {
    return Time(t.microseconds + d);
}
constexpr Time operator-(Time t, Duration d) {
    return Time(t.microseconds - d);
}
constexpr bool operator==(Time a, Time b) {
    return a.microseconds == b.microseconds;
}
constexpr bool operator!=(Time a, Time b) {
    return a.microseconds != b.microseconds;
}
constexpr bool operator<(Time a, Time b) {
    return a.microseconds < b.microseconds;
}
constexpr bool operator>(Time a, Time b) {
    return a.microseconds > b.microseconds;
}
constexpr bool operator<=(Time a, Time b) {
    return a.microseconds <= b.microseconds;
}
constexpr bool operator>=(Time a, Time b) {
    return a.microseconds >= b.microseconds;
}

// The system's UTC clock, to the whole second (the milliseconds are dropped).
Time CurrentTime();

// Microseconds of the high-resolution counter, for measuring intervals only:
// the readings bear no relation to the epoch. Where the system reports no
// usable counter frequency the clock falls back to the millisecond tick count
// (in microseconds), so it still runs forward and never divides by zero.
uint64_t MicrosecondClock();

// Turns readings of a counter that ticks `frequency` times a second into
// microseconds. The frequency and a scale that starts at 1,000,000 are both
// divided by 10 while the scale is above 1 and the frequency above 10,000, so
// that counter x scale stays inside 64 bits at the cost of precision in the
// frequency. A frequency of 0 or less is not usable: Microseconds then gives 0.
class CounterScale {
public:
    explicit CounterScale(int64_t frequency);

    bool IsUsable() const { return frequency > 0; }
    int64_t Frequency() const { return frequency; }
    int64_t Scale() const { return scale; }
    uint64_t Microseconds(int64_t counter) const;

private:
    int64_t frequency;
    int64_t scale;
};
