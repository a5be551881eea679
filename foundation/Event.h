#pragma once
// Event: an unnamed manual-reset event, not signalled when made, with waits in
// microseconds. The handle is owned: the event is move-only.
#include <cstdint>

class Event {
public:
    // Throws Windows::Error when the system cannot create the event.
    Event();
    Event(Event&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event& operator=(Event&&) = delete;
    ~Event() { Release(); }

    // Throw Windows::Error when the system call fails (also after Release).
    void Set();
    void Reset();
    // True when the event is signalled, false when the time ran out; a
    // signalled event stays signalled. INT64_MAX waits without a limit.
    bool Wait(int64_t microseconds) const;
    // Closes the handle now; the result is ignored.
    void Release() noexcept;

    void* Handle() const noexcept { return handle; }

private:
    void* handle;
};

// Microseconds as milliseconds for the Win32 waits: INT64_MAX is INFINITE
// (0xFFFFFFFF); otherwise truncated toward zero, a negative time is 0 and a
// time of 0xFFFFFFFF ms or more is 0xFFFFFFFE, the longest finite wait.
uint32_t MicrosecondsToTimeout(int64_t microseconds);

void SleepMilliseconds(uint32_t milliseconds);
