#include "bench/BenchClock.h"

#include "foundation/Windows.h"
#include "foundation/WindowsError.h"

double PerformanceSeconds() {
    // The frequency is fixed at system boot.
    static const double ticksPerSecond = [] {
        LARGE_INTEGER frequency;
        CheckWin32(QueryPerformanceFrequency(&frequency));
        return static_cast<double>(frequency.QuadPart);
    }();
    LARGE_INTEGER now;
    CheckWin32(QueryPerformanceCounter(&now));
    return static_cast<double>(now.QuadPart) / ticksPerSecond;
}
