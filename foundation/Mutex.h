#pragma once
// Mutex: an object that is a critical section, initialised at construction
// and deleted at destruction (the engine lock and the other process-wide
// locks). CriticalSection does the same for a section embedded elsewhere.
#include "foundation/ScopedLock.h"

class Mutex {
public:
    Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;
    ~Mutex();
    _RTL_CRITICAL_SECTION* Section() noexcept { return reinterpret_cast<_RTL_CRITICAL_SECTION*>(storage); }

private:
    // The CRITICAL_SECTION itself, kept as bytes so that this header needs no
    // Win32 header (its size is checked where <windows.h> is seen).
    alignas(void*) unsigned char storage[6 * sizeof(void*)];
};

// Initialises a section that lives elsewhere and deletes it when it goes.
class CriticalSection {
public:
    explicit CriticalSection(_RTL_CRITICAL_SECTION* section);
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;
    ~CriticalSection();
    _RTL_CRITICAL_SECTION* Section() const noexcept { return section; }

private:
    _RTL_CRITICAL_SECTION* section;
};

inline ScopedLock AcquireLock(Mutex& mutex) {
    return AcquireLock(mutex.Section());
}
