#pragma once
// The local time zone as the system reports it, and the zone offset in force.
#include "foundation/DateTime.h"

#include <cstdint>

struct _SYSTEMTIME;

// Fields of the system's TIME_ZONE_INFORMATION, in its order and layout.
// Biases are in minutes, UTC minus local time.
struct TimeZoneInformation {
    int32_t bias;
    char16_t standardName[32];
    SystemTimeFields standardDate;
    int32_t standardBias;
    char16_t daylightName[32];
    SystemTimeFields daylightDate;
    int32_t daylightBias;
};

// One answer of the system's time-zone query.
struct TimeZoneState {
    enum Code : uint32_t { Unknown = 0, StandardTime = 1, DaylightTime = 2 };

    uint32_t code;
    TimeZoneInformation information;

    // True when daylight time is in force and the zone has a daylight rule.
    bool IsDaylightInForce() const;
    // Bias plus the daylight or standard bias in force, in minutes.
    int32_t TotalBias() const;
    // The daylight or standard bias in force alone, in minutes (positive means
    // further west); 0 when neither applies.
    int32_t ExtraBias() const;
    // True when the zone has daylight saving at all.
    bool HasDaylightSaving() const;
    // The offset east of UTC in force: -60 x the total bias, in seconds.
    ZoneOffset Offset() const;
};

// A fresh answer of the system's query, serialised by a process-wide lock.
// A failed query throws Windows::Error with the last error.
TimeZoneState GetTimeZoneState();

// The offset in force now; a time formatted with it later still shows this
// offset, whatever time it is.
ZoneOffset LocalZoneOffset();

// The daylight or standard bias in force now, in seconds, without the base
// bias (positive means further west).
int32_t CurrentExtraBiasSeconds();

DateTime DateTimeFromSystemTime(const _SYSTEMTIME& systemTime, ZoneOffset zone);
