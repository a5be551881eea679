#pragma once
// The semantic side of the date-time parser: actions on a value stack that
// build the date, the time of day and the zone of a time text.
#include "foundation/DateTime.h"
#include "foundation/DebuggableException.h"
#include "foundation/ParsingFailure.h"

#include <cstdint>

// More values wait on the value stack than the grammar ever leaves there.
class StackFull : public DebuggableException {};
// The time text parsed but names no moment.
class InvalidTime : public DebuggableException {};
class NoSuchDate : public InvalidTime {};
class NoSuchTimeOfDay : public InvalidTime {};
class WrongDayOfWeek : public InvalidTime {};
class NoTimeZone : public InvalidTime {};
// A numeric zone of 100 hours or more, which no time text can write back.
class NoSuchZoneOffset : public InvalidTime {};
// The moment lies before 1 January of year 0, 00:00:00 UTC, where the
// calendar begins: it has no date to be turned back into.
class TimeBeforeCalendar : public InvalidTime {};

// The actions that the grammar's rules run, in reverse Polish order: each
// takes its operands from the top of the values pushed so far.
class TimeRPNSemantics {
public:
    virtual ~TimeRPNSemantics() {}
    virtual void Reset() {}
    virtual void Push(int32_t value) = 0;
    virtual void AddCentury() = 0;
    virtual void SetDate() = 0;
    virtual void CheckWeekday() = 0;
    virtual void SetTimeWithSeconds() = 0;
    virtual void SetTimeWithoutSeconds() = 0;
    virtual void SetNamedZone() = 0;
    virtual void SetZoneEast() = 0;
    virtual void SetZoneWest() = 0;
    virtual void SetMilitaryZone() = 0;
};

// Collects the date, time of day and zone of one time text. An action that
// finds fewer values than it takes throws ParsingFailure.
class TimeAutomaton : public TimeRPNSemantics {
public:
    static constexpr unsigned capacity = 6;

    void Reset() override;
    // A seventh waiting value throws StackFull.
    void Push(int32_t value) override;
    // Adds 1900 to the top value (a two-digit year; there is no pivot).
    void AddCentury() override;
    void SetDate() override;
    void CheckWeekday() override;
    void SetTimeWithSeconds() override;
    void SetTimeWithoutSeconds() override;
    void SetNamedZone() override;
    // The top value is hhmm; its minutes are not range-checked.
    void SetZoneEast() override;
    void SetZoneWest() override;
    void SetMilitaryZone() override;

    // Throws NoSuchDate, NoSuchTimeOfDay, WrongDayOfWeek or NoTimeZone, tested
    // in this order, else returns the date, time of day and zone collected.
    DateTime Result() const;

    unsigned ValueCount() const { return count; }
    bool HasZone() const { return hasZone; }
    bool IsMilitaryZone() const { return militaryZone; }
    bool WeekdayMatches() const { return weekdayMatches; }

private:
    // The value depth places below the top (0 is the top).
    int32_t Value(unsigned depth) const;
    void Pop(unsigned n);
    void SetZone(int32_t seconds);

    int32_t values[capacity] = {};
    unsigned count = 0;
    CalendarDate date{0, 0, 0};
    TimeOfDay timeOfDay{0, 0, 0};
    ZoneOffset zone;
    bool hasZone = false;
    bool militaryZone = false;
    bool weekdayMatches = true;
};
