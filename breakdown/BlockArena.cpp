#include "breakdown/BlockArena.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {
constexpr std::size_t Alignment = 8;

char* AlignUp(char* p) {
    std::uintptr_t value = reinterpret_cast<std::uintptr_t>(p);
    return reinterpret_cast<char*>((value + Alignment - 1) & ~std::uintptr_t(Alignment - 1));
}

char* AlignDown(char* p) {
    std::uintptr_t value = reinterpret_cast<std::uintptr_t>(p);
    return reinterpret_cast<char*>(value & ~std::uintptr_t(Alignment - 1));
}
} // namespace

BlockArena::BlockArena(void* begin, void* end) : current(&first), spare(nullptr) {
    first.begin = AlignUp(static_cast<char*>(begin));
    first.end = AlignDown(static_cast<char*>(end));
    if (first.end < first.begin)
        first.end = first.begin;
    first.previous = nullptr;
    cursor = first.begin;
}

BlockArena::~BlockArena() {
    Reset();
}

BlockArena::Block* BlockArena::NewBlock(std::size_t size, Block* previous) {
    if (size > std::numeric_limits<std::size_t>::max() - HeaderSize)
        throw std::bad_alloc();
    void* memory = std::malloc(HeaderSize + size);
    if (!memory)
        throw std::bad_alloc();
    Block* block = static_cast<Block*>(memory);
    block->begin = static_cast<char*>(memory) + HeaderSize;
    block->end = block->begin + size;
    block->previous = previous;
    return block;
}

void BlockArena::FreeBlock(Block* block) {
    std::free(block);
}

void* BlockArena::Allocate(std::size_t size) {
    if (size > std::numeric_limits<std::size_t>::max() - Alignment)
        throw std::bad_alloc();
    size = size == 0 ? Alignment : (size + Alignment - 1) & ~(Alignment - 1);
    if (static_cast<std::size_t>(current->end - cursor) < size) {
        if (spare && static_cast<std::size_t>(spare->end - spare->begin) < size) {
            FreeBlock(spare);
            spare = nullptr;
        }
        if (spare) {
            current = spare;
            spare = nullptr;
        } else {
            std::size_t currentSize = CurrentBlockSize();
            std::size_t grown = currentSize > std::numeric_limits<std::size_t>::max() / 2
                                    ? std::numeric_limits<std::size_t>::max()
                                    : 2 * currentSize;
            current = NewBlock(grown > size ? grown : size, current);
        }
        cursor = current->begin;
    }
    void* storage = cursor;
    cursor += size;
    return storage;
}

void BlockArena::Release(void* p) {
    cursor = static_cast<char*>(p);
    if (cursor == current->begin && current->previous) {
        if (spare)
            FreeBlock(spare);
        spare = current;
        current = current->previous;
        cursor = current->end;
    }
}

void BlockArena::Reset() {
    if (spare) {
        FreeBlock(spare);
        spare = nullptr;
    }
    while (current != &first) {
        Block* previous = current->previous;
        FreeBlock(current);
        current = previous;
    }
    cursor = first.begin;
}

std::size_t BlockArena::CurrentBlockSize() const {
    return static_cast<std::size_t>(current->end - current->begin);
}

std::size_t BlockArena::HeapBlockCount() const {
    std::size_t blocks = spare ? 1 : 0;
    for (const Block* block = current; block != &first; block = block->previous)
        ++blocks;
    return blocks;
}
