#pragma once
// The storage of one parse's tree: a BlockArena over an embedded first block,
// and the list of objects placed in it that own heap memory (texts, shared
// results). Reset and destruction run their destructors, newest first, before
// the arena's blocks are given back, so that nothing a node owns leaks.
#include "breakdown/BlockArena.h"

#include <cstddef>
#include <utility>
#include <vector>

class BreakdownNodeArena {
public:
    static constexpr std::size_t FirstBlockSize = 0x3C00;

    BreakdownNodeArena() : arena(firstBlock, firstBlock + FirstBlockSize) {}
    BreakdownNodeArena(const BreakdownNodeArena&) = delete;
    BreakdownNodeArena& operator=(const BreakdownNodeArena&) = delete;
    ~BreakdownNodeArena() { DestroyObjects(); }

    // The arena itself, for the lexer's lexemes (which own nothing).
    BlockArena& Arena() { return arena; }

    // Constructs a T in the arena and registers its destructor. A throwing
    // constructor gives its storage back; a failure to register destroys the
    // object again and passes on.
    template <class T, class... Arguments> T* Make(Arguments&&... arguments) {
        T* object = arena.Make<T>(std::forward<Arguments>(arguments)...);
        try {
            destructors.push_back(Registered{object, &Destroy<T>});
        } catch (...) {
            object->~T();
            throw;
        }
        return object;
    }

    // Copies the bytes into the arena (at least one byte is reserved) and
    // answers the copy's range.
    std::pair<const char*, const char*> Copy(const char* begin, const char* end);

    // Room for that many more registered objects, so that a parse registers
    // without growing its list.
    void Reserve(std::size_t objects) { destructors.reserve(destructors.size() + objects); }

    // Destroys every registered object and frees the arena's heap blocks.
    void Reset();

private:
    struct Registered {
        void* object;
        void (*destroy)(void*);
    };
    template <class T> static void Destroy(void* object) { static_cast<T*>(object)->~T(); }
    void DestroyObjects();

    alignas(8) char firstBlock[FirstBlockSize];
    BlockArena arena;
    std::vector<Registered> destructors;
};
