#include "foundation/Stopwatch.h"

#include "foundation/Time.h"

void Stopwatch::Start() {
    running = true;
    start = MicrosecondClock();
}

void Stopwatch::Stop() {
    if (!running)
        return;
    accumulated += MicrosecondClock() - start;
    running = false;
}

void Stopwatch::Reset() {
    accumulated = 0;
    running = false;
}

void Stopwatch::Restart() {
    Reset();
    Start();
}

uint64_t Stopwatch::Elapsed() const {
    return running ? accumulated + (MicrosecondClock() - start) : accumulated;
}
