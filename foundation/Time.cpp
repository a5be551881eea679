#include "foundation/Time.h"

#include "foundation/TimeZone.h"
#include "foundation/Windows.h"

CounterScale::CounterScale(int64_t frequency) : frequency(frequency), scale(1000000) {
    while (scale > 1 && this->frequency > 10000) {
        this->frequency /= 10;
        scale /= 10;
    }
}

uint64_t CounterScale::Microseconds(int64_t counter) const {
    if (!IsUsable())
        return 0;
    if (scale == 1)
        return static_cast<uint64_t>(counter / frequency);
    return static_cast<uint64_t>(counter * scale / frequency);
}

Time CurrentTime() {
    SYSTEMTIME now;
    GetSystemTime(&now);
    return TimeFromDateTime(DateTimeFromSystemTime(now, ZoneOffset()));
}

namespace {

int64_t CounterFrequency() {
    LARGE_INTEGER frequency;
    if (!QueryPerformanceFrequency(&frequency))
        return 0;
    return frequency.QuadPart;
}

} // namespace

uint64_t MicrosecondClock() {
    static const CounterScale scale(CounterFrequency());
    if (!scale.IsUsable())
        return GetTickCount64() * 1000;
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return scale.Microseconds(counter.QuadPart);
}
