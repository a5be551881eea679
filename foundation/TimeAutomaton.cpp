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

void TimeAutomaton::SetZoneEast() {
    int32_t hhmm = Value(0);
    SetZone(hhmm / 100 * 3600 + hhmm % 100 * 60);
    Pop(1);
}

void TimeAutomaton::SetZoneWest() {
    int32_t hhmm = Value(0);
    SetZone(-(hhmm / 100 * 3600 + hhmm % 100 * 60));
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
    return DateTime(date, timeOfDay, zone);
}
