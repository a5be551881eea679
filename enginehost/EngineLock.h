#pragma once
// The locks of the debugger's use of the engine: the engine lock, which
// serialises every evaluation, and the interruption flag, which a foreground
// evaluation raises to make a running background evaluation give the engine
// lock up.
#include "foundation/Mutex.h"

// The process-wide engine lock, initialised before main and deleted at exit.
// Held through a ScopedLock for the whole of one evaluation.
Mutex& EngineLock();

// One process-wide flag under its own critical section. The section is taken
// only inside each operation, never while waiting for the engine lock.
class InspectorInterruptFlag {
public:
    // The flag (false at first), made on first use.
    static InspectorInterruptFlag& Instance();

    void Request();
    void Clear();
    bool IsRequested();

private:
    InspectorInterruptFlag() = default;

    bool requested = false;
};
