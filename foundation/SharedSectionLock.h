#pragma once
// SharedSectionLock: an entry into a critical section, made at construction
// and left by the last holder. Holders are move-only like every owner, so the
// counter never shares a count and every holder that still holds the section
// leaves it when it goes; a moved-from holder leaves nothing.
#include "foundation/ReferenceCounterPL.h"
#include "foundation/ScopedLock.h"

class SharedSectionLock {
public:
    // Enters the section.
    explicit SharedSectionLock(_RTL_CRITICAL_SECTION* section);
    SharedSectionLock(SharedSectionLock&& other) noexcept : section(other.section) { other.section = nullptr; }
    SharedSectionLock(const SharedSectionLock&) = delete;
    SharedSectionLock& operator=(const SharedSectionLock&) = delete;
    SharedSectionLock& operator=(SharedSectionLock&&) = delete;
    ~SharedSectionLock();

    // The entered section; null for a moved-from holder.
    _RTL_CRITICAL_SECTION* Section() const noexcept { return section; }

private:
    _RTL_CRITICAL_SECTION* section;
    ReferenceCounterPL counter;
};
