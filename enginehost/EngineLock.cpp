#include "enginehost/EngineLock.h"

namespace {
// Both are static objects so that they exist before main and before any
// thread can reach them.
Mutex engineLock;
Mutex interruptFlagLock;
} // namespace

Mutex& EngineLock() {
    return engineLock;
}

InspectorInterruptFlag& InspectorInterruptFlag::Instance() {
    ScopedLock lock = AcquireLock(interruptFlagLock);
    static InspectorInterruptFlag* instance = new InspectorInterruptFlag;
    return *instance;
}

void InspectorInterruptFlag::Request() {
    ScopedLock lock = AcquireLock(interruptFlagLock);
    requested = true;
}

void InspectorInterruptFlag::Clear() {
    ScopedLock lock = AcquireLock(interruptFlagLock);
    requested = false;
}

bool InspectorInterruptFlag::IsRequested() {
    ScopedLock lock = AcquireLock(interruptFlagLock);
    return requested;
}
