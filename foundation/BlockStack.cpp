#include "foundation/BlockStack.h"

#include <cstddef>
#include <new>

namespace {
// Heap blocks start their data here, so elements keep the allocator's alignment.
constexpr size_t HeaderSize =
    (sizeof(void*) * 3 + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
} // namespace

BlockStack::BlockStack(void* bufferBegin, void* bufferEnd, uint32_t elementSize) : elementSize(elementSize) {
    char* begin = static_cast<char*>(bufferBegin);
    char* end = static_cast<char*>(bufferEnd);
    size_t bytes = end - begin;
    if (elementSize == 0)
        throw BlockStackElementSizeZero();
    begin = end - (bytes - bytes % elementSize);
    first = {begin, end, nullptr};
    current = &first;
    top = end;
}

BlockStack::~BlockStack() {
    Clear();
}

BlockStack::Block* BlockStack::NewBlockAfter(const Block& block, uint32_t elementSize) {
    size_t previousSize = block.end - block.begin;
    size_t size = 2 * previousSize;
    if (size < elementSize)
        size = elementSize;
    if (size < previousSize || HeaderSize + size < size)
        throw std::bad_alloc();
    char* memory = static_cast<char*>(::operator new(HeaderSize + size));
    Block* fresh = reinterpret_cast<Block*>(memory);
    fresh->begin = memory + HeaderSize;
    fresh->end = fresh->begin + size;
    fresh->previous = const_cast<Block*>(&block);
    return fresh;
}

void BlockStack::FreeBlock(Block* block) {
    ::operator delete(block);
}

void* BlockStack::Push() {
    if (static_cast<size_t>(top - current->begin) < elementSize) {
        Block* next = spare ? spare : NewBlockAfter(*current, elementSize);
        spare = nullptr;
        current = next;
        top = next->end;
    }
    top -= elementSize;
    ++count;
    return top;
}

// The current block has just become empty: the spare goes, and the block left
// becomes the spare while the full block before it becomes current.
void BlockStack::LeaveEmptyBlock() {
    if (spare)
        FreeBlock(spare);
    spare = nullptr;
    if (current->previous) {
        spare = current;
        current = current->previous;
        top = current->begin;
    }
}

void BlockStack::Pop() {
    if (count == 0)
        return;
    top += elementSize;
    --count;
    if (top == current->end)
        LeaveEmptyBlock();
}

void BlockStack::PopN(size_t n) {
    if (n >= count) {
        Clear();
        return;
    }
    while (n > 0) {
        size_t inBlock = (current->end - top) / elementSize;
        if (n < inBlock) {
            top += n * elementSize;
            count -= n;
            return;
        }
        n -= inBlock;
        count -= inBlock;
        top = current->end;
        LeaveEmptyBlock();
    }
}

void BlockStack::Clear() {
    if (spare)
        FreeBlock(spare);
    spare = nullptr;
    while (current != &first) {
        Block* previous = current->previous;
        FreeBlock(current);
        current = previous;
    }
    top = first.end;
    count = 0;
}

void* BlockStack::Below(size_t depth) const {
    const Block* block = current;
    char* at = top;
    size_t skip = depth * elementSize;
    while (skip >= static_cast<size_t>(block->end - at) && block->previous) {
        skip -= block->end - at;
        block = block->previous;
        at = block->begin;
    }
    return at + skip;
}

const void* BlockStack::SpareBlock() const {
    return spare ? spare->begin : nullptr;
}

size_t BlockStack::HeapBlocksInUse() const {
    size_t blocks = 0;
    for (const Block* block = current; block != &first; block = block->previous)
        ++blocks;
    return blocks;
}
