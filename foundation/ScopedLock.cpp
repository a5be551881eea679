#include "foundation/ScopedLock.h"

#include "foundation/Mutex.h"
#include "foundation/Windows.h"

static_assert(sizeof(CRITICAL_SECTION) <= sizeof(Mutex), "Mutex must hold a CRITICAL_SECTION");

void WindowsPlatform::EnterCriticalSection(CRITICAL_SECTION* section) {
    ::EnterCriticalSection(section);
}

void WindowsPlatform::LeaveCriticalSection(CRITICAL_SECTION* section) noexcept {
    if (section)
        ::LeaveCriticalSection(section);
}

ScopedLock AcquireLock(CRITICAL_SECTION* section) {
    WindowsPlatform::EnterCriticalSection(section);
    return ScopedLock(section);
}

Mutex::Mutex() {
    InitializeCriticalSection(Section());
}

Mutex::~Mutex() {
    DeleteCriticalSection(Section());
}

CriticalSection::CriticalSection(CRITICAL_SECTION* section) : section(section) {
    InitializeCriticalSection(section);
}

CriticalSection::~CriticalSection() {
    DeleteCriticalSection(section);
}
