#include "foundation/TimeAutomaton.h"

void TimeAutomaton::Reset() {
    count = 0;
    weekdayMatches = true;
    hasZone = false;
    militaryZone = false;
}

void TimeAutomaton::Push(int32_t value) {
    if (count == capacity)
        throw StackFull();
    values[count++] = value;
}

int32_t TimeAutomaton::Value(unsigned depth) const {
    if (depth >= count)
        throw ParsingFailure();
    return values[count - 1 - depth];
}

void TimeAutomaton::Pop(unsigned n) {
    if (n > count)
        throw ParsingFailure();
    count -= n;
}

void TimeAutomaton::AddCentury() {
    int32_t year = Value(0);
    values[count - 1] = year + 1900;
}

void TimeAutomaton::SetDate() {
    date.day = static_cast<uint8_t>(Value(2));
    date.month = Value(1);
    date.year = static_cast<uint32_t>(Value(0));
    Pop(3);
}

void TimeAutomaton::CheckWeekday() {
    weekdayMatches = date.DayOfWeek() == static_cast<uint32_t>(Value(0));
    Pop(1);
}

void TimeAutomaton::SetTimeWithSeconds() {
    timeOfDay.hour = static_cast<uint8_t>(Value(2));
    timeOfDay.minute = static_cast<uint8_t>(Value(1));
    timeOfDay.second = static_cast<uint8_t>(Value(0));
    Pop(3);
}

void TimeAutomaton::SetTimeWithoutSeconds() {
    timeOfDay.hour = static_cast<uint8_t>(Value(1));
    timeOfDay.minute = static_cast<uint8_t>(Value(0));
    timeOfDay.second = 0;
    Pop(2);
}

void TimeAutomaton::SetZone(int32_t seconds) {
    zone = ZoneOffset(seconds);
    hasZone = true;
}

void TimeAutomaton::SetNamedZone() {
    SetZone(Value(0));
    Pop(1);
}

namespace {

// The offset of four digits hhmm. The minutes are not range-checked (+0099
// is 99 minutes), but an offset of 100 hours or more ("+9960" to "+9999")
// is refused: the time text has no four digits that write it back.
int32_t ZoneSeconds(int32_t hhmm) {
    int32_t seconds = hhmm / 100 * 3600 + hhmm % 100 * 60;
    if (seconds >= 100 * 3600)
        throw NoSuchZoneOffset();
    return seconds;
}

// 1 January of year 0, 00:00:00 UTC, in microseconds since 1970.
constexpr int64_t firstMomentOfTheCalendar = -int64_t(EpochDayNumber) * 86400 * 1000000;

} // namespace

void TimeAutomaton::SetZoneEast() {
    SetZone(ZoneSeconds(Value(0)));
    Pop(1);
}

void TimeAutomaton::SetZoneWest() {
    SetZone(-ZoneSeconds(Value(0)));
    Pop(1);
}

void TimeAutomaton::SetMilitaryZone() {
    SetNamedZone();
    militaryZone = true;
}

DateTime TimeAutomaton::Result() const {
    if (!date.IsValid())
        throw NoSuchDate();
    if (!timeOfDay.IsValid())
        throw NoSuchTimeOfDay();
    if (!weekdayMatches)
        throw WrongDayOfWeek();
    if (!hasZone)
        throw NoTimeZone();
    DateTime result(date, timeOfDay, zone);
    if (TimeFromDateTime(result).microseconds < firstMomentOfTheCalendar)
        throw TimeBeforeCalendar();
    return result;
}
