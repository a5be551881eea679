#include "foundation/TimeZone.h"

#include "foundation/FileTime.h"
#include "foundation/tests/ChildTestRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TimeZoneState MakeState(uint32_t code, int32_t bias, uint16_t standardMonth, int32_t standardBias,
                        uint16_t daylightMonth, int32_t daylightBias) {
    TimeZoneState state{};
    state.code = code;
    state.information.bias = bias;
    state.information.standardDate.month = standardMonth;
    state.information.standardBias = standardBias;
    state.information.daylightDate.month = daylightMonth;
    state.information.daylightBias = daylightBias;
    return state;
}

// 15 January and 15 July 2020, 12:00:00 UTC.
const Time winterNoon(1579089600LL * 1000000);
const Time summerNoon(1594814400LL * 1000000);

std::string Text(const FixedText<31>& text) {
    return std::string(text.CStr(), text.Length());
}

} // namespace

TEST(TimeZoneState, BiasesInForce) {
    struct Case {
        const char* zone;
        TimeZoneState state;
        int32_t totalBias;
        int32_t extraBias;
        bool hasDaylightSaving;
        int32_t offsetSeconds;
    } cases[] = {
        {"eastern standard", MakeState(1, 300, 11, 0, 3, -60), 300, 0, true, -18000},
        {"eastern daylight", MakeState(2, 300, 11, 0, 3, -60), 240, -60, true, -14400},
        {"utc", MakeState(0, 0, 0, 0, 0, 0), 0, 0, false, 0},
        {"india", MakeState(0, -330, 0, 0, 0, 0), -330, 0, false, 19800},
        {"daylight code without a rule", MakeState(2, 300, 0, 0, 0, -60), 300, 0, false, -18000},
        {"standard bias in force", MakeState(1, 300, 10, 30, 4, -60), 330, 30, true, -19800},
        {"standard bias without a date", MakeState(1, 300, 0, 30, 0, 0), 300, 0, false, -18000},
        {"unknown code with a rule", MakeState(0, 300, 11, 0, 3, -60), 300, 0, false, -18000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.totalBias, c.state.TotalBias()) << c.zone;
        EXPECT_EQ(c.extraBias, c.state.ExtraBias()) << c.zone;
        EXPECT_EQ(c.hasDaylightSaving, c.state.HasDaylightSaving()) << c.zone;
        EXPECT_EQ(c.offsetSeconds, c.state.Offset().seconds) << c.zone;
        EXPECT_EQ(int64_t(c.offsetSeconds) * 1000000, c.state.Offset().microseconds) << c.zone;
    }
}

TEST(TimeZoneState, QueryAgreesWithTheOffset) {
    TimeZoneState state = GetTimeZoneState();
    EXPECT_LE(state.code, 2u);
    EXPECT_EQ(state.Offset().seconds, LocalZoneOffset().seconds);
    EXPECT_EQ(state.ExtraBias() * 60, CurrentExtraBiasSeconds());
}

TEST(TimeZone, EasternTimeInAChildProcess) {
    EXPECT_TRUE(ChildTestRun::RunChildSuite("DISABLED_InEasternTime", "TZ", "EST5EDT"));
}

TEST(TimeZone, UtcInAChildProcess) {
    EXPECT_TRUE(ChildTestRun::RunChildSuite("DISABLED_InUtc", "TZ", "UTC"));
}

TEST(DISABLED_InEasternTime, ZoneState) {
    TimeZoneState state = GetTimeZoneState();
    EXPECT_EQ(300, state.information.bias);
    EXPECT_EQ(-60, state.information.daylightBias);
    EXPECT_TRUE(state.HasDaylightSaving());
    ASSERT_TRUE(state.code == TimeZoneState::StandardTime || state.code == TimeZoneState::DaylightTime);
    bool daylight = state.code == TimeZoneState::DaylightTime;
    EXPECT_EQ(daylight ? -14400 : -18000, LocalZoneOffset().seconds);
    EXPECT_EQ(daylight ? -3600 : state.information.standardBias * 60, CurrentExtraBiasSeconds());
    std::string stamp = Text(FormatTime(CurrentTime(), LocalZoneOffset()));
    EXPECT_EQ(daylight ? "-0400" : "-0500", stamp.substr(26));
}

TEST(DISABLED_InEasternTime, FatFileTimesUndoTheDaylightShiftOfTheMoment) {
    int64_t extra = int64_t(CurrentExtraBiasSeconds()) * 1000000;
    EXPECT_EQ(uint64_t(winterNoon.microseconds + extra) * 10 + EpochFileTime, TimeToFileTime(winterNoon, true));
    EXPECT_EQ(uint64_t(summerNoon.microseconds + 3600000000LL + extra) * 10 + EpochFileTime,
              TimeToFileTime(summerNoon, true));
    for (Time t : {winterNoon, summerNoon, ZeroTime(), Time(86400LL * 1000000)}) {
        EXPECT_EQ(t, FileTimeToTime(TimeToFileTime(t, true), true)) << t.microseconds;
        EXPECT_EQ(uint64_t(t.microseconds) * 10 + EpochFileTime, TimeToFileTime(t, false));
    }
}

CHILD_TEST_REPORT(DISABLED_InEasternTime)

TEST(DISABLED_InUtc, ZoneState) {
    TimeZoneState state = GetTimeZoneState();
    EXPECT_EQ(0, state.information.bias);
    EXPECT_FALSE(state.HasDaylightSaving());
    EXPECT_EQ(0, LocalZoneOffset().seconds);
    EXPECT_EQ(0, CurrentExtraBiasSeconds());
    EXPECT_EQ(TimeToFileTime(summerNoon, false), TimeToFileTime(summerNoon, true));
    EXPECT_EQ(summerNoon, FileTimeToTime(TimeToFileTime(summerNoon, false), true));
    EXPECT_EQ("+0000", Text(FormatTime(CurrentTime(), LocalZoneOffset())).substr(26));
}

CHILD_TEST_REPORT(DISABLED_InUtc)
