#include "breakdown/tree/BreakdownNodeArena.h"

#include <cstring>

std::pair<const char*, const char*> BreakdownNodeArena::Copy(const char* begin, const char* end) {
    std::size_t size = end > begin ? static_cast<std::size_t>(end - begin) : 0;
    char* copy = static_cast<char*>(arena.Allocate(size ? size : 1));
    if (size)
        std::memcpy(copy, begin, size);
    return {copy, copy + size};
}

void BreakdownNodeArena::DestroyObjects() {
    while (!destructors.empty()) {
        Registered last = destructors.back();
        destructors.pop_back();
        last.destroy(last.object);
    }
}

void BreakdownNodeArena::Reset() {
    DestroyObjects();
    arena.Reset();
}
