#include "foundation/DateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Text(const DateTime& dt) {
    FixedText<31> text = FormatDateTime(dt);
    return std::string(text.Range().begin, text.Range().end);
}

DateTime At(uint32_t year, int32_t month, uint8_t day, uint8_t hour, uint8_t minute, uint8_t second,
            int32_t zoneSeconds = 0) {
    return DateTime(CalendarDate{day, month, year}, TimeOfDay{hour, minute, second}, ZoneOffset(zoneSeconds));
}

void ExpectSameMoment(const DateTime& expected, const DateTime& actual) {
    EXPECT_EQ(Text(expected), Text(actual));
    EXPECT_EQ(expected.zone.microseconds, actual.zone.microseconds);
}

} // namespace

TEST(Calendar, EpochIsDay719528AndAThursday) {
    CalendarDate epoch{1, 1, 1970};
    EXPECT_EQ(719528u, epoch.DayNumber());
    EXPECT_EQ(EpochDayNumber, epoch.DayNumber());
    EXPECT_EQ(4u, epoch.DayOfWeek());
    EXPECT_EQ(0u, CalendarDate({1, 1, 0}).DayNumber());
    EXPECT_EQ(6u, CalendarDate({1, 1, 2000}).DayOfWeek()) << "1 January 2000 was a Saturday";
}

TEST(Calendar, LeapYearsAndMonthTables) {
    struct Case {
        uint32_t year;
        bool leap;
    } cases[] = {{0, true}, {1900, false}, {1996, true}, {2000, true}, {2001, false}, {2100, false}, {2400, true}};
    for (const Case& c : cases)
        EXPECT_EQ(c.leap, IsLeapYear(c.year)) << c.year;

    EXPECT_EQ(28u, DaysInMonth(2, false));
    EXPECT_EQ(29u, DaysInMonth(2, true));
    EXPECT_EQ(31u, DaysInMonth(12, true));
    EXPECT_EQ(59u, DaysBeforeMonth(3, false));
    EXPECT_EQ(60u, DaysBeforeMonth(3, true));
    EXPECT_EQ(31u, DaysBeforeMonth(2, true)) << "February itself starts after January only";
    EXPECT_EQ(334u, DaysBeforeMonth(12, false));
    EXPECT_EQ(2, MonthOfDayOfYear(59, true));
    EXPECT_EQ(3, MonthOfDayOfYear(59, false));
    EXPECT_EQ(12, MonthOfDayOfYear(365, true));
}

TEST(Calendar, MonthsOutsideTheYearHaveNoDaysAndAreNeverValid) {
    for (int32_t month : {0, 13, -1, 1000}) {
        EXPECT_EQ(0u, DaysInMonth(month, false)) << month;
        EXPECT_EQ(0u, DaysBeforeMonth(month, true)) << month;
        EXPECT_FALSE(CalendarDate({1, month, 2000}).IsValid()) << month;
    }
}

TEST(Calendar, Validity) {
    struct Case {
        CalendarDate date;
        bool valid;
    } dates[] = {{{29, 2, 2000}, true},  {{29, 2, 1900}, false}, {{31, 4, 2001}, false}, {{30, 4, 2001}, true},
                 {{31, 12, 2001}, true}, {{0, 1, 2001}, false},  {{32, 1, 2001}, false}, {{28, 2, 2001}, true}};
    for (const Case& c : dates)
        EXPECT_EQ(c.valid, c.date.IsValid()) << int(c.date.day) << "." << c.date.month << "." << c.date.year;

    struct TimeCase {
        TimeOfDay timeOfDay;
        bool valid;
    } times[] = {
        {{23, 59, 59}, true}, {{24, 0, 0}, false}, {{0, 60, 0}, false}, {{0, 0, 60}, false}, {{0, 0, 0}, true}};
    for (const TimeCase& c : times)
        EXPECT_EQ(c.valid, c.timeOfDay.IsValid()) << int(c.timeOfDay.hour);

    EXPECT_TRUE(At(2000, 2, 29, 23, 59, 59).IsValid());
    EXPECT_FALSE(At(2000, 2, 29, 24, 0, 0).IsValid());
    EXPECT_FALSE(At(2001, 2, 29, 0, 0, 0).IsValid());
}

// Walks the calendar day by day from 1 January of year 0 and checks that the
// day numbers count up by one and convert back to the same date.
TEST(Calendar, DayNumbersRoundTripForEveryDateFromYearZero) {
    CalendarDate walked{1, 1, 0};
    for (uint32_t n = 0; walked.year <= 2500; ++n) {
        ASSERT_EQ(n, walked.DayNumber()) << int(walked.day) << "." << walked.month << "." << walked.year;
        CalendarDate converted;
        converted.SetDayNumber(n);
        ASSERT_EQ(walked.year, converted.year) << n;
        ASSERT_EQ(walked.month, converted.month) << n;
        ASSERT_EQ(walked.day, converted.day) << n;
        ASSERT_EQ((n + 6) % 7, converted.DayOfWeek());
        if (walked.day < DaysInMonth(walked.month, IsLeapYear(walked.year))) {
            ++walked.day;
        } else if (walked.month < 12) {
            walked.day = 1;
            ++walked.month;
        } else {
            walked = CalendarDate{1, 1, walked.year + 1};
        }
    }
}

TEST(Calendar, DayOfYearAndAddDays) {
    CalendarDate date{31, 12, 2000};
    EXPECT_EQ(365u, date.DayOfYear());
    date.SetDayOfYear(59);
    EXPECT_EQ(2, date.month);
    EXPECT_EQ(29, date.day);
    date.AddDays(1);
    EXPECT_EQ(3, date.month);
    EXPECT_EQ(1, date.day);
    date.AddDays(-366);
    EXPECT_EQ(1999u, date.year);
    EXPECT_EQ(3, date.month);
    EXPECT_EQ(1, date.day);
}

TEST(TimeOfDay, ArithmeticIsModuloOneDay) {
    struct Case {
        TimeOfDay start;
        bool add;
        uint32_t seconds;
        TimeOfDay expected;
    } cases[] = {
        {{23, 59, 59}, true, 1, {0, 0, 0}},          {{0, 0, 0}, false, 1, {23, 59, 59}},
        {{0, 0, 1}, true, 86399, {0, 0, 0}},         {{1, 2, 3}, true, 3 * 86400 + 5, {1, 2, 8}},
        {{1, 2, 3}, false, 86400 + 3723, {0, 0, 0}}, {{12, 0, 0}, false, 13 * 3600, {23, 0, 0}},
    };
    for (const Case& c : cases) {
        TimeOfDay t = c.start;
        if (c.add)
            t.AddSeconds(c.seconds);
        else
            t.SubtractSeconds(c.seconds);
        EXPECT_EQ(c.expected.SecondsOfDay(), t.SecondsOfDay()) << c.seconds;
    }
}

TEST(DateTime, AddSecondsCarriesIntoTheDate) {
    struct Case {
        DateTime start;
        int64_t seconds;
        DateTime expected;
    } cases[] = {
        {At(2000, 1, 1, 0, 0, 0), -1, At(1999, 12, 31, 23, 59, 59)},
        {At(2000, 1, 1, 0, 0, 1), 86399, At(2000, 1, 2, 0, 0, 0)},
        {At(2000, 2, 28, 12, 0, 0), 86400, At(2000, 2, 29, 12, 0, 0)},
        {At(2000, 1, 1, 0, 0, 0), 366 * 86400, At(2001, 1, 1, 0, 0, 0)},
        {At(2000, 3, 1, 0, 0, 30), -2 * 86400 - 31, At(2000, 2, 27, 23, 59, 59)},
        {At(1970, 1, 1, 0, 0, 0), 0, At(1970, 1, 1, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        DateTime dt = c.start;
        dt.AddSeconds(c.seconds);
        ExpectSameMoment(c.expected, dt);
    }
}

TEST(DateTime, FromTimeDropsTheFractionTowardZero) {
    struct Case {
        int64_t microseconds;
        int32_t zone;
        DateTime expected;
    } cases[] = {
        {-1, 0, At(1970, 1, 1, 0, 0, 0)},
        {-1000000, 0, At(1969, 12, 31, 23, 59, 59)},
        {999999, 0, At(1970, 1, 1, 0, 0, 0)},
        {0, 3600, At(1970, 1, 1, 1, 0, 0, 3600)},
        {0, -18000, At(1969, 12, 31, 19, 0, 0, -18000)},
        {951782400LL * 1000000, 0, At(2000, 2, 29, 0, 0, 0)},
    };
    for (const Case& c : cases)
        ExpectSameMoment(c.expected, DateTime(Time(c.microseconds), ZoneOffset(c.zone)));
}

TEST(DateTime, TimeFromDateTimeSubtractsTheZone) {
    EXPECT_EQ(ZeroTime(), TimeFromDateTime(At(1970, 1, 1, 1, 0, 0, 3600)));
    EXPECT_EQ(Time(-1000000), TimeFromDateTime(At(1969, 12, 31, 23, 59, 59)));
    for (int64_t seconds : {0LL, -1LL, 86399LL, 951782400LL, 4102444800LL, -2208988800LL}) {
        for (int32_t zone : {0, 3600, -18000, 19800, -43200}) {
            Time t(seconds * MakeOneSecond());
            EXPECT_EQ(t, TimeFromDateTime(DateTime(t, ZoneOffset(zone)))) << seconds << " " << zone;
        }
    }
}

TEST(DateTime, FromSystemTimeIgnoresWeekdayAndMilliseconds) {
    SystemTimeFields st{2024, 2, 6, 29, 13, 14, 15, 999};
    DateTime dt = DateTimeFromSystemTime(st, ZoneOffset(7200));
    ExpectSameMoment(At(2024, 2, 29, 13, 14, 15, 7200), dt);
}

TEST(DateTimeText, FormatsTheTimeStamp) {
    struct Case {
        DateTime dt;
        const char* text;
    } cases[] = {
        {At(1970, 1, 1, 0, 0, 0), "Thu, 01 Jan 1970 00:00:00 +0000"},
        {At(2000, 2, 29, 9, 5, 7, -18000), "Tue, 29 Feb 2000 09:05:07 -0500"},
        {At(2001, 12, 31, 23, 59, 59, 19800), "Mon, 31 Dec 2001 23:59:59 +0530"},
        {At(999, 6, 1, 0, 0, 0, -34200), "Sat, 01 Jun 0999 00:00:00 -0930"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, Text(c.dt));
    FixedText<31> text = FormatTime(ZeroTime(), ZoneOffset(-18000));
    EXPECT_EQ("Wed, 31 Dec 1969 19:00:00 -0500", std::string(text.CStr(), text.Length()));
}

TEST(DateTimeText, ZoneOffsetsAlwaysCarryASign) {
    struct Case {
        int32_t seconds;
        const char* text;
    } cases[] = {{0, "+0000"},    {-18000, "-0500"}, {19800, "+0530"},
                 {3599, "+0059"}, {-60, "-0001"},    {INT32_MIN, "-59652314"}};
    for (const Case& c : cases) {
        char buffer[16];
        WritableRange out{buffer, buffer + sizeof buffer};
        FormatZoneOffsetInto(out, c.seconds);
        EXPECT_EQ(c.text, std::string(buffer, out.next)) << c.seconds;
    }
}

TEST(DateTimeText, ShortOutputs) {
    DateTime epoch;
    char buffer[32];
    {
        WritableRange out{buffer, buffer + 26};
        EXPECT_THROW(FormatDateTimeInto(out, epoch), DataOverflow) << "the zone's sign finds no room";
    }
    {
        WritableRange out{buffer, buffer + 30};
        EXPECT_NO_THROW(FormatDateTimeInto(out, epoch));
        EXPECT_EQ("Thu, 01 Jan 1970 00:00:00 +000", std::string(buffer, out.next)) << "the last digit is lost";
    }
    {
        WritableRange out{buffer, buffer + 2};
        EXPECT_THROW(FormatDateInto(out, epoch.date), DataOverflow) << "the name is cut, the comma has no room";
        EXPECT_EQ("Th", std::string(buffer, out.next));
    }
}

TEST(DateTimeText, FiveDigitYearsKeepTheFirst31Bytes) {
    EXPECT_EQ("Sat, 01 Jan 10000 00:00:00 +000", Text(At(10000, 1, 1, 0, 0, 0)));
}

TEST(DateTimeText, InvalidMonthDoesNotReadPastTheNameTable) {
    std::string text = Text(At(2000, 13, 1, 0, 0, 0));
    EXPECT_EQ(31u, text.size());
    EXPECT_EQ("???", text.substr(8, 3));
}
