#include "foundation/CountedPtr.h"

#include "foundation/Windows.h"

struct LockedReferenceCount::Block {
    int32_t count;
    CRITICAL_SECTION guard;
};

LockedReferenceCount::LockedReferenceCount() : block(new Block) {
    block->count = 1;
    InitializeCriticalSection(&block->guard);
}

void LockedReferenceCount::Share(Block* block) noexcept {
    EnterCriticalSection(&block->guard);
    ++block->count;
    LeaveCriticalSection(&block->guard);
}

LockedReferenceCount::LockedReferenceCount(const LockedReferenceCount& other) noexcept : block(other.block) {
    Share(block);
}

LockedReferenceCount& LockedReferenceCount::operator=(const LockedReferenceCount& other) noexcept {
    Block* shared = other.block;
    Share(shared);
    Release();
    block = shared;
    return *this;
}

bool LockedReferenceCount::IsUnique() const noexcept {
    if (!block)
        return false;
    EnterCriticalSection(&block->guard);
    bool unique = block->count == 1;
    LeaveCriticalSection(&block->guard);
    return unique;
}

void LockedReferenceCount::Swap(LockedReferenceCount& other) noexcept {
    Block* held = block;
    block = other.block;
    other.block = held;
}

bool LockedReferenceCount::Release() noexcept {
    if (!block)
        return false;
    EnterCriticalSection(&block->guard);
    bool last = --block->count == 0;
    LeaveCriticalSection(&block->guard);
    if (last) {
        DeleteCriticalSection(&block->guard);
        delete block;
    }
    block = nullptr;
    return last;
}
