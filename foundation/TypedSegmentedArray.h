#pragma once
// TypedSegmentedArray<T, InlineCount>: a SegmentedArray whose elements are
// objects of type T, constructed when appended and destroyed when removed or
// when the array is destroyed. The first InlineCount elements live inside the
// object; elements never move once placed, so references stay valid until
// their element is removed.
#include "foundation/SegmentedArray.h"

#include <cstddef>
#include <new>
#include <utility>

template <typename T, size_t InlineCount = 8> class TypedSegmentedArray {
public:
    TypedSegmentedArray() : elements(sizeof(T), inlineStorage, inlineStorage + sizeof(inlineStorage)) {}
    TypedSegmentedArray(const TypedSegmentedArray&) = delete;
    TypedSegmentedArray& operator=(const TypedSegmentedArray&) = delete;
    ~TypedSegmentedArray() { Clear(); }

    // Constructs a new last element from the arguments; when the constructor
    // throws, the array is unchanged.
    template <typename... Arguments> T& Append(Arguments&&... arguments) {
        void* place = elements.Append();
        try {
            return *new (place) T(std::forward<Arguments>(arguments)...);
        } catch (...) {
            elements.RemoveLast(1);
            throw;
        }
    }

    // Destroys the last n elements (all of them when n > Count), last first.
    void RemoveLast(size_t n) {
        for (; n > 0 && elements.Count() > 0; --n) {
            static_cast<T*>(elements.ElementAt(elements.Count() - 1))->~T();
            elements.RemoveLast(1);
        }
    }
    void Clear() { RemoveLast(elements.Count()); }

    // No range check: the caller keeps index < Count.
    T& operator[](size_t index) { return *static_cast<T*>(elements.ElementAt(index)); }
    const T& operator[](size_t index) const { return *static_cast<const T*>(elements.ElementAt(index)); }
    // The last element; the array must not be empty.
    T& Back() { return (*this)[elements.Count() - 1]; }
    const T& Back() const { return (*this)[elements.Count() - 1]; }

    size_t Count() const { return elements.Count(); }
    bool IsEmpty() const { return elements.Count() == 0; }

private:
    alignas(T) char inlineStorage[sizeof(T) * InlineCount];
    SegmentedArray elements;
};
