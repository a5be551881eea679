#pragma once
// LockedReferenceCount: a count shared by copies and changed only under its
// own critical section. CountedPtr: the one shared owner of the system; the
// last copy deletes the pointee. The pointee itself is not protected.
#include "foundation/OwnerHolder.h"

#include <cstdint>

class LockedReferenceCount {
public:
    // A new count of 1. Throws std::bad_alloc.
    LockedReferenceCount();
    LockedReferenceCount(const LockedReferenceCount& other) noexcept;
    // Takes a share of the source before giving up its own, so assigning a
    // count to itself is safe.
    LockedReferenceCount& operator=(const LockedReferenceCount& other) noexcept;
    ~LockedReferenceCount() { Release(); }

    bool IsUnique() const noexcept;
    void Swap(LockedReferenceCount& other) noexcept;
    // Gives up this share in one step under the section and answers whether
    // it was the last; the count is then freed. Afterwards this object holds
    // no count (only destruction may follow).
    bool Release() noexcept;

private:
    struct Block;
    static void Share(Block* block) noexcept;
    Block* block;
};

template <class T> class CountedPtr {
public:
    CountedPtr() : pointer(nullptr) {}
    // Takes ownership of the pointee at once; when the count cannot be made,
    // the pointee is deleted and std::bad_alloc passes on.
    explicit CountedPtr(T* owned) try : pointer(owned), count() {
    } catch (...) {
        delete owned;
    }
    explicit CountedPtr(OwnedPtr<T>&& owner) : pointer(nullptr), count() { pointer = owner.Release(); }
    CountedPtr(const CountedPtr& other) noexcept = default;
    CountedPtr& operator=(CountedPtr other) noexcept {
        Swap(other);
        return *this;
    }
    // The count is released first, atomically, so that of two copies ending
    // on two threads at once exactly one deletes the pointee.
    ~CountedPtr() {
        if (count.Release())
            delete pointer;
    }

    void Swap(CountedPtr& other) noexcept {
        T* held = pointer;
        pointer = other.pointer;
        other.pointer = held;
        count.Swap(other.count);
    }

    T* Get() const noexcept { return pointer; }
    T* operator->() const noexcept { return pointer; }
    T& operator*() const noexcept { return *pointer; }
    explicit operator bool() const noexcept { return pointer != nullptr; }
    bool IsUnique() const noexcept { return count.IsUnique(); }

private:
    T* pointer;
    LockedReferenceCount count;
};
