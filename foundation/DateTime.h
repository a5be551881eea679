#pragma once
// The broken-down calendar form of a time (proleptic Gregorian calendar) with
// a zone offset, the arithmetic between it and Time, and the one text form in
// which the system writes times.
#include "foundation/ConstData.h"
#include "foundation/FixedText.h"
#include "foundation/Time.h"

#include <cstdint>

// An offset east of UTC (UTC+01:00 is 3,600 seconds), held in two units that
// are always set together.
struct ZoneOffset {
    int32_t seconds = 0;
    int64_t microseconds = 0;

    constexpr ZoneOffset() = default;
    constexpr explicit ZoneOffset(int32_t seconds) : seconds(seconds), microseconds(int64_t(seconds) * 1000000) {}
};

bool IsLeapYear(uint32_t year);
// Months outside 1..12 have no days and no days before them, so a date with
// such a month is never valid and never indexes past the tables.
uint32_t DaysInMonth(int32_t month, bool leap);
uint32_t DaysBeforeMonth(int32_t month, bool leap);
// The month (1..12) that holds the 0-based day of the year; 12 past the end.
int32_t MonthOfDayOfYear(uint32_t dayOfYear, bool leap);
// Days from 1 January of year 0 up to 1 January of the year.
uint32_t DaysBeforeYear(uint32_t year);

// Day number of 1 January 1970.
constexpr uint32_t EpochDayNumber = 719528;

// The date part. Nothing here validates; IsValid is the caller's test.
struct CalendarDate {
    uint8_t day = 1;
    int32_t month = 1;
    uint32_t year = 1970;

    // 0-based day within the year.
    uint32_t DayOfYear() const;
    // Sets month and day within the current year.
    void SetDayOfYear(uint32_t dayOfYear);
    // Days since 1 January of year 0 (a leap year).
    uint32_t DayNumber() const;
    // Sets year, month and day; the exact inverse of DayNumber.
    void SetDayNumber(uint32_t dayNumber);
    // 0 = Sunday through 6 = Saturday.
    uint32_t DayOfWeek() const;
    void AddDays(int64_t days);
    // Month 1..12 and day 1..days in that month.
    bool IsValid() const;
};

// The time-of-day part; its arithmetic is modulo one day, without carry.
struct TimeOfDay {
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;

    uint32_t SecondsOfDay() const { return hour * 3600u + minute * 60u + second; }
    void SetSecondsOfDay(uint32_t seconds);
    void AddSeconds(uint32_t seconds);
    void SubtractSeconds(uint32_t seconds);
    // Hour at most 23, minute and second at most 59.
    bool IsValid() const;
};

// Fields of the system's SYSTEMTIME, in its order.
struct SystemTimeFields {
    uint16_t year;
    uint16_t month;
    uint16_t dayOfWeek;
    uint16_t day;
    uint16_t hour;
    uint16_t minute;
    uint16_t second;
    uint16_t milliseconds;
};

// Wall-clock date and time in the zone of its offset; no fraction of a second.
struct DateTime {
    CalendarDate date;
    TimeOfDay timeOfDay;
    ZoneOffset zone;

    // 1 January 1970 00:00:00, zone 0.
    DateTime() = default;
    DateTime(const CalendarDate& date, const TimeOfDay& timeOfDay, ZoneOffset zone)
        : date(date), timeOfDay(timeOfDay), zone(zone) {}
    // The wall-clock time of t in zone z; the microsecond fraction of t is
    // dropped toward zero.
    DateTime(Time t, ZoneOffset z);

    bool IsValid() const { return date.IsValid() && timeOfDay.IsValid(); }
    // Moves the time by a signed number of seconds, carrying into the date.
    void AddSeconds(int64_t seconds);
};

// Day, month, year, hour, minute and second of the system time (its weekday
// and milliseconds are ignored) with the given zone.
DateTime DateTimeFromSystemTime(const SystemTimeFields& systemTime, ZoneOffset zone);
// The moment that the wall-clock time names in its zone. Not validated.
Time TimeFromDateTime(const DateTime& dateTime);

// Writers of the time text "Thu, 01 Jan 1970 00:00:00 +0000" and its parts.
// Each advances out.next. Separators and the zone's sign need room or throw
// DataOverflow; names and numbers are copied only as far as they fit, without
// an error.
void FormatDateInto(WritableRange& out, const CalendarDate& date);
void FormatTimeOfDayInto(WritableRange& out, const TimeOfDay& timeOfDay);
void FormatZoneOffsetInto(WritableRange& out, int32_t seconds);
void FormatDateTimeInto(WritableRange& out, const DateTime& dateTime);

// The time text, 31 bytes for years of four digits; a longer text keeps its
// first 31 bytes.
FixedText<31> FormatDateTime(const DateTime& dateTime);
FixedText<31> FormatTime(Time t, ZoneOffset zone);
