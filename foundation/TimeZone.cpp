#include "foundation/TimeZone.h"

#include "foundation/Windows.h"
#include "foundation/WindowsError.h"

#include <cstddef>
#include <cstring>

static_assert(sizeof(SystemTimeFields) == sizeof(SYSTEMTIME), "SystemTimeFields mirrors SYSTEMTIME");
static_assert(sizeof(TimeZoneInformation) == sizeof(TIME_ZONE_INFORMATION),
              "TimeZoneInformation mirrors TIME_ZONE_INFORMATION");
static_assert(offsetof(TimeZoneInformation, standardDate) == offsetof(TIME_ZONE_INFORMATION, StandardDate), "");
static_assert(offsetof(TimeZoneInformation, standardBias) == offsetof(TIME_ZONE_INFORMATION, StandardBias), "");
static_assert(offsetof(TimeZoneInformation, daylightDate) == offsetof(TIME_ZONE_INFORMATION, DaylightDate), "");
static_assert(offsetof(TimeZoneInformation, daylightBias) == offsetof(TIME_ZONE_INFORMATION, DaylightBias), "");

namespace {

// The process-wide lock around the time-zone query; made on first use and
// deleted at exit.
class TimeZoneLock {
public:
    TimeZoneLock() { InitializeCriticalSection(&section); }
    TimeZoneLock(const TimeZoneLock&) = delete;
    TimeZoneLock& operator=(const TimeZoneLock&) = delete;
    ~TimeZoneLock() { DeleteCriticalSection(&section); }

    class Held {
    public:
        explicit Held(TimeZoneLock& lock) : lock(lock) { EnterCriticalSection(&lock.section); }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        ~Held() { LeaveCriticalSection(&lock.section); }

    private:
        TimeZoneLock& lock;
    };

private:
    CRITICAL_SECTION section;
};

TimeZoneState& SharedState() {
    static TimeZoneState state{};
    return state;
}

} // namespace

bool TimeZoneState::IsDaylightInForce() const {
    return code == DaylightTime && information.daylightDate.month != 0 && information.daylightBias != 0;
}

int32_t TimeZoneState::TotalBias() const {
    if (IsDaylightInForce())
        return information.bias + information.daylightBias;
    if (code == StandardTime && information.standardDate.month != 0 && information.standardBias != 0)
        return information.bias + information.standardBias;
    return information.bias;
}

int32_t TimeZoneState::ExtraBias() const {
    if (IsDaylightInForce())
        return information.daylightBias;
    if (code == StandardTime && information.standardDate.month != 0)
        return information.standardBias;
    return 0;
}

bool TimeZoneState::HasDaylightSaving() const {
    return code != Unknown && information.daylightDate.month != 0 && information.daylightBias != 0;
}

ZoneOffset TimeZoneState::Offset() const {
    return ZoneOffset(-60 * TotalBias());
}

TimeZoneState GetTimeZoneState() {
    static TimeZoneLock lock;
    TimeZoneLock::Held held(lock);
    TIME_ZONE_INFORMATION information;
    std::memset(&information, 0, sizeof information);
    DWORD code = GetTimeZoneInformation(&information);
    if (code == TIME_ZONE_ID_INVALID)
        ThrowLastError();
    TimeZoneState& state = SharedState();
    state.code = code;
    std::memcpy(&state.information, &information, sizeof information);
    return state;
}

ZoneOffset LocalZoneOffset() {
    return GetTimeZoneState().Offset();
}

int32_t CurrentExtraBiasSeconds() {
    return GetTimeZoneState().ExtraBias() * 60;
}

DateTime DateTimeFromSystemTime(const _SYSTEMTIME& systemTime, ZoneOffset zone) {
    SystemTimeFields fields;
    std::memcpy(&fields, &systemTime, sizeof fields);
    return DateTimeFromSystemTime(fields, zone);
}
