#pragma once
// ScopedLock: the owner of one entry into a critical section; it leaves the
// section when it goes. Critical sections are recursive for the owning thread
// and wait without a time limit.
#include "foundation/OwnerHolder.h"

struct _RTL_CRITICAL_SECTION;

namespace WindowsPlatform {
void EnterCriticalSection(_RTL_CRITICAL_SECTION* section);
// A null section is ignored.
void LeaveCriticalSection(_RTL_CRITICAL_SECTION* section) noexcept;
} // namespace WindowsPlatform

struct CriticalSectionLeaver {
    using Value = _RTL_CRITICAL_SECTION*;
    static Value Null() { return nullptr; }
    static void Free(Value section) noexcept { WindowsPlatform::LeaveCriticalSection(section); }
};
// Release hands the entered section to the caller, who must then leave it.
using ScopedLock = OwnerHolder<CriticalSectionLeaver>;
using ScopedLockRef = TransferRecord<ScopedLock>;

// Enters the section and returns the owner of that entry.
ScopedLock AcquireLock(_RTL_CRITICAL_SECTION* section);
