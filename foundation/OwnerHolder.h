#pragma once
// OwnerHolder: the shape of the system's single owners (locks, thread
// handles, owned pointers). A holder keeps one value, a null value
// meaning empty, and runs its release action on a non-empty value when it is
// destroyed or given a new value. Holders are move-only: ownership leaves a
// function by value, either by moving the holder or through a TransferRecord.
#include <utility>

template <class Holder> struct TransferRecord;

// Traits: `Value`, `static Value Null()`, `static void Free(Value)`. Free runs
// from the destructor, so a Free that throws ends the process.
template <class Traits> class OwnerHolder {
public:
    using Value = typename Traits::Value;

    OwnerHolder() noexcept : value(Traits::Null()) {}
    // Takes ownership of a raw value at once.
    explicit OwnerHolder(Value owned) noexcept : value(owned) {}
    OwnerHolder(OwnerHolder&& other) noexcept : value(other.Release()) {}
    // Takes the value of the record's source holder and empties that holder.
    OwnerHolder(TransferRecord<OwnerHolder> record) noexcept : value(record.source->Release()) {}
    OwnerHolder(const OwnerHolder&) = delete;
    OwnerHolder& operator=(const OwnerHolder&) = delete;
    OwnerHolder& operator=(OwnerHolder&& other) {
        Assign(other.Release());
        return *this;
    }
    ~OwnerHolder() {
        if (!IsEmpty())
            Traits::Free(value);
    }

    // Takes the new value first, then releases the value held before.
    void Assign(Value owned) {
        Value previous = value;
        value = owned;
        if (previous != Traits::Null())
            Traits::Free(previous);
    }
    void Assign(TransferRecord<OwnerHolder> record) { Assign(record.source->Release()); }
    void Assign(OwnerHolder&& other) { Assign(other.Release()); }
    // Releases the held value now and leaves the holder empty.
    void Reset() { Assign(Traits::Null()); }
    // Assign under the name the pointer holders use.
    void Reset(Value owned) { Assign(owned); }
    // Hands the value to the caller, who now owns it; the holder is left empty.
    Value Release() noexcept {
        Value held = value;
        value = Traits::Null();
        return held;
    }

    Value Get() const noexcept { return value; }
    bool IsEmpty() const noexcept { return value == Traits::Null(); }
    explicit operator bool() const noexcept { return !IsEmpty(); }
    Value operator->() const noexcept { return value; }
    auto& operator*() const noexcept { return *value; }

private:
    Value value;
};

// {address of the source holder, held value}: how a holder is handed out of a
// function without copying it. Constructing or assigning a holder from the
// record empties the source.
template <class Holder> struct TransferRecord {
    Holder* source;
    typename Holder::Value value;
};

template <class Holder> TransferRecord<Holder> MakeTransferRecord(Holder& source) {
    return {&source, source.Get()};
}

// Sole owner of a heap object, deleted when the holder goes.
template <class T> struct DeletePointer {
    using Value = T*;
    static T* Null() { return nullptr; }
    static void Free(T* pointer) { delete pointer; }
};
template <class T> using OwnedPtr = OwnerHolder<DeletePointer<T>>;
