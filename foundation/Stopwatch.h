#pragma once
// An interval timer on MicrosecondClock.
#include <cstdint>

class Stopwatch {
public:
    Stopwatch() = default;

    // Starting a running stopwatch only moves its start.
    void Start();
    void Stop();
    void Reset();
    void Restart();
    // Accumulated microseconds, plus the running interval while running.
    uint64_t Elapsed() const;
    bool IsRunning() const { return running; }

private:
    uint64_t accumulated = 0;
    uint64_t start = 0;
    bool running = false;
};
