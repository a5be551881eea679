#pragma once
// A sole-owner pointer that copies deeply: copying it allocates a copy of the
// pointee (a null pointer copies as null), destroying it deletes the pointee.
#include <utility>

template <typename T> class DuplicatingPtr {
public:
    DuplicatingPtr() noexcept : pointee(nullptr) {}
    // Takes ownership of an object allocated with new; null is allowed.
    explicit DuplicatingPtr(T* owned) noexcept : pointee(owned) {}
    DuplicatingPtr(const DuplicatingPtr& other) : pointee(other.pointee ? new T(*other.pointee) : nullptr) {}
    DuplicatingPtr(DuplicatingPtr&& other) noexcept : pointee(other.pointee) { other.pointee = nullptr; }
    // The copy is made before the old pointee is deleted, so a failing copy
    // leaves this pointer unchanged.
    DuplicatingPtr& operator=(const DuplicatingPtr& other) {
        if (this != &other) {
            T* copy = other.pointee ? new T(*other.pointee) : nullptr;
            delete pointee;
            pointee = copy;
        }
        return *this;
    }
    DuplicatingPtr& operator=(DuplicatingPtr&& other) noexcept {
        if (this != &other) {
            delete pointee;
            pointee = other.pointee;
            other.pointee = nullptr;
        }
        return *this;
    }
    virtual ~DuplicatingPtr() { delete pointee; }

    T* Get() const noexcept { return pointee; }
    T& operator*() const noexcept { return *pointee; }
    T* operator->() const noexcept { return pointee; }
    explicit operator bool() const noexcept { return pointee != nullptr; }

    // Deletes the pointee and takes ownership of owned (null allowed).
    void Reset(T* owned = nullptr) noexcept {
        if (owned == pointee)
            return;
        delete pointee;
        pointee = owned;
    }
    // Hands the pointee to the caller and leaves this pointer null.
    T* Release() noexcept {
        T* released = pointee;
        pointee = nullptr;
        return released;
    }

private:
    T* pointee;
};
