#pragma once
// ReferenceCounterPL: the count by which the copies of an owner object tell
// which of them is the last. An owner starts without a count (it is the only
// one); the first copy gives the original and the copy one shared count of 2.
// Copies may be destroyed on different threads; copying one owner object on
// two threads at once is not supported.
#include <atomic>
#include <cstdint>

class ReferenceCounterPL {
public:
    ReferenceCounterPL() noexcept {}
    // Shares the other's count, creating it (for both) when the other has none.
    ReferenceCounterPL(const ReferenceCounterPL& other) : count(other.Share()) {}
    ReferenceCounterPL& operator=(const ReferenceCounterPL& other) {
        std::atomic<int32_t>* shared = other.Share();
        Drop();
        count = shared;
        return *this;
    }
    virtual ~ReferenceCounterPL() { Drop(); }

    // True when no other copy shares this owner's count.
    bool IsLast() const noexcept { return !count || count->load() == 1; }
    // Gives up this copy's share and answers whether it was the last one;
    // afterwards this copy holds no count. Owners whose copies may end on
    // different threads decide on their release with this rather than with
    // IsLast, which two copies ending at once could both answer false.
    bool Release() noexcept {
        if (!count)
            return true;
        bool last = count->fetch_sub(1) == 1;
        if (last)
            delete count;
        count = nullptr;
        return last;
    }

private:
    std::atomic<int32_t>* Share() const {
        if (!count)
            count = new std::atomic<int32_t>(1);
        count->fetch_add(1);
        return count;
    }
    void Drop() noexcept { Release(); }

    // Null while this owner has never been copied.
    mutable std::atomic<int32_t>* count = nullptr;
};
