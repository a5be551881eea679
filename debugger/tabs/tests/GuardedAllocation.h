#pragma once
// Objects of a class that derives from GuardedAllocation live on pages of
// their own, which become unreadable once the object is deleted: reading or
// deleting a deleted object faults at once instead of finding stale bytes.
// The pages are never given back (a test makes a few).
#include "foundation/Windows.h"

#include <cstddef>
#include <new>

struct GuardedAllocation {
    static void* operator new(std::size_t size) {
        void* memory = VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (!memory)
            throw std::bad_alloc();
        return memory;
    }
    static void operator delete(void* memory) {
        if (!memory)
            return;
        MEMORY_BASIC_INFORMATION region = {};
        VirtualQuery(memory, &region, sizeof region);
        DWORD previous = 0;
        VirtualProtect(memory, region.RegionSize, PAGE_NOACCESS, &previous);
    }
};
