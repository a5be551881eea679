#include "foundation/DateTime.h"

namespace {

const uint8_t daysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const uint16_t daysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
const char* const weekdayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const monthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool IsMonth(int32_t month) {
    return month >= 1 && month <= 12;
}

constexpr uint32_t secondsPerDay = 86400;

void WriteText(WritableRange& out, const char* text) {
    out.Write(ConstDataFromCStringPtr(text));
}

void WriteTwoDigits(WritableRange& out, uint32_t value) {
    out.Write(DecimalText(value, 2).Range());
}

} // namespace

bool IsLeapYear(uint32_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

uint32_t DaysInMonth(int32_t month, bool leap) {
    if (!IsMonth(month))
        return 0;
    return daysInMonth[month - 1] + (leap && month == 2 ? 1 : 0);
}

uint32_t DaysBeforeMonth(int32_t month, bool leap) {
    if (!IsMonth(month))
        return 0;
    return daysBeforeMonth[month - 1] + (leap && month > 2 ? 1 : 0);
}

int32_t MonthOfDayOfYear(uint32_t dayOfYear, bool leap) {
    uint32_t d = leap && dayOfYear >= 59 ? dayOfYear - 1 : dayOfYear;
    for (int32_t i = 2; i <= 12; ++i) {
        if (d < daysBeforeMonth[i - 1])
            return i - 1;
    }
    return 12;
}

uint32_t DaysBeforeYear(uint32_t year) {
    if (year == 0)
        return 0;
    uint32_t y = year - 1;
    return 365 * year + y / 4 - y / 100 + y / 400 + 1;
}

uint32_t CalendarDate::DayOfYear() const {
    return DaysBeforeMonth(month, IsLeapYear(year)) + day - 1;
}

void CalendarDate::SetDayOfYear(uint32_t dayOfYear) {
    bool leap = IsLeapYear(year);
    month = MonthOfDayOfYear(dayOfYear, leap);
    day = static_cast<uint8_t>(dayOfYear - DaysBeforeMonth(month, leap) + 1);
}

uint32_t CalendarDate::DayNumber() const {
    return DaysBeforeYear(year) + DayOfYear();
}

void CalendarDate::SetDayNumber(uint32_t n) {
    uint32_t m = n > 0 ? n - 1 : 0;
    uint32_t a = m - m / 146097;
    uint32_t b = a + a / 36524;
    uint32_t c = b - b / 1461;
    year = c / 365;
    SetDayOfYear(n - DaysBeforeYear(year));
}

uint32_t CalendarDate::DayOfWeek() const {
    return (DayNumber() + 6) % 7;
}

void CalendarDate::AddDays(int64_t days) {
    SetDayNumber(static_cast<uint32_t>(DayNumber() + days));
}

bool CalendarDate::IsValid() const {
    return day >= 1 && day <= DaysInMonth(month, IsLeapYear(year));
}

void TimeOfDay::SetSecondsOfDay(uint32_t total) {
    second = static_cast<uint8_t>(total % 60);
    minute = static_cast<uint8_t>(total / 60 % 60);
    hour = static_cast<uint8_t>(total / 3600);
}

void TimeOfDay::AddSeconds(uint32_t seconds) {
    SetSecondsOfDay((second + seconds % secondsPerDay + minute * 60u + hour * 3600u) % secondsPerDay);
}

void TimeOfDay::SubtractSeconds(uint32_t seconds) {
    SetSecondsOfDay((second + minute * 60u + hour * 3600u - seconds % secondsPerDay + secondsPerDay) % secondsPerDay);
}

bool TimeOfDay::IsValid() const {
    return hour <= 23 && minute <= 59 && second <= 59;
}

DateTime::DateTime(Time t, ZoneOffset z) {
    AddSeconds(t.microseconds / MakeOneSecond());
    AddSeconds(z.seconds);
    zone = z;
}

void DateTime::AddSeconds(int64_t seconds) {
    // One sum from the calendar's first day, so that a move back and forth
    // across its first days never passes through a negative day number.
    int64_t total = int64_t(date.DayNumber()) * secondsPerDay + timeOfDay.SecondsOfDay() + seconds;
    int64_t days = total / secondsPerDay;
    int64_t rest = total - days * secondsPerDay;
    if (rest < 0) {
        --days;
        rest += secondsPerDay;
    }
    date.SetDayNumber(static_cast<uint32_t>(days));
    timeOfDay.SetSecondsOfDay(static_cast<uint32_t>(rest));
}

DateTime DateTimeFromSystemTime(const SystemTimeFields& st, ZoneOffset zone) {
    CalendarDate date{static_cast<uint8_t>(st.day), st.month, st.year};
    TimeOfDay timeOfDay{static_cast<uint8_t>(st.hour), static_cast<uint8_t>(st.minute),
                        static_cast<uint8_t>(st.second)};
    return DateTime(date, timeOfDay, zone);
}

Time TimeFromDateTime(const DateTime& dt) {
    int64_t days = static_cast<int64_t>(dt.date.DayNumber()) - EpochDayNumber;
    return Time(days * DayDuration() + int64_t(dt.timeOfDay.SecondsOfDay()) * MakeOneSecond() - dt.zone.microseconds);
}

void FormatDateInto(WritableRange& out, const CalendarDate& date) {
    WriteText(out, weekdayNames[date.DayOfWeek()]);
    out.Put(',');
    out.Put(' ');
    WriteTwoDigits(out, date.day);
    out.Put(' ');
    WriteText(out, IsMonth(date.month) ? monthNames[date.month - 1] : "???");
    out.Put(' ');
    out.Write(DecimalText(date.year, 4).Range());
}

void FormatTimeOfDayInto(WritableRange& out, const TimeOfDay& timeOfDay) {
    WriteTwoDigits(out, timeOfDay.hour);
    out.Put(':');
    WriteTwoDigits(out, timeOfDay.minute);
    out.Put(':');
    WriteTwoDigits(out, timeOfDay.second);
}

void FormatZoneOffsetInto(WritableRange& out, int32_t seconds) {
    // Widened so that the most negative offset negates without overflow.
    int64_t magnitude = seconds;
    if (magnitude < 0) {
        out.Put('-');
        magnitude = -magnitude;
    } else {
        out.Put('+');
    }
    out.Write(DecimalText(static_cast<uint32_t>(magnitude / 3600), 2).Range());
    WriteTwoDigits(out, static_cast<uint32_t>(magnitude / 60 % 60));
}

void FormatDateTimeInto(WritableRange& out, const DateTime& dateTime) {
    FormatDateInto(out, dateTime.date);
    out.Put(' ');
    FormatTimeOfDayInto(out, dateTime.timeOfDay);
    out.Put(' ');
    FormatZoneOffsetInto(out, dateTime.zone.seconds);
}

FixedText<31> FormatDateTime(const DateTime& dateTime) {
    char buffer[31];
    WritableRange out{buffer, buffer + sizeof buffer};
    FormatDateTimeInto(out, dateTime);
    return FixedText<31>(ConstData{buffer, out.next});
}

FixedText<31> FormatTime(Time t, ZoneOffset zone) {
    return FormatDateTime(DateTime(t, zone));
}
