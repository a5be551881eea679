#pragma once
// BlockStack: a stack of fixed-size elements that never move once pushed. The
// first block is a buffer supplied by the owner; further blocks come from the
// heap, each with twice the data size of the block it follows, and one emptied
// block is kept as a spare so that pushing and popping across a block boundary
// does not allocate every time. Elements are placed from the end of a block
// towards its begin. The stack stores raw bytes: the owner constructs and
// destroys elements in the addresses it gets.
#include "foundation/DebuggableException.h"

#include <cstddef>
#include <cstdint>

// A BlockStack cannot hold elements of size 0.
class BlockStackElementSizeZero : public DebuggableException {};

class BlockStack {
public:
    // The first block is [bufferBegin, bufferEnd), its begin moved up to leave
    // a whole number of elements; the buffer must outlive the stack. An
    // element size of 0 throws BlockStackElementSizeZero.
    BlockStack(void* bufferBegin, void* bufferEnd, uint32_t elementSize);
    BlockStack(const BlockStack&) = delete;
    BlockStack& operator=(const BlockStack&) = delete;
    // Frees every heap block; the elements must already be destroyed.
    ~BlockStack();

    // Storage of a new top element. Throws std::bad_alloc when a new block is
    // needed and cannot be allocated; the stack is unchanged then.
    void* Push();
    // Removes the top element; does nothing on an empty stack.
    void Pop();
    // Removes the top n elements as n single pops would (all when n >= Count,
    // which is Clear).
    void PopN(size_t n);
    // Empties the stack back to its first block and frees every heap block,
    // the spare included.
    void Clear();
    void ClearAll() { Clear(); }

    // The top element; valid only while Count() > 0.
    void* Top() const { return top; }
    // The element depth places below the top (0 is the top); the owner keeps
    // depth < Count().
    void* Below(size_t depth) const;

    size_t Count() const { return count; }
    uint32_t ElementSize() const { return elementSize; }
    // The spare block's data, or null when none is kept.
    const void* SpareBlock() const;
    // Number of heap blocks in use below and including the current one.
    size_t HeapBlocksInUse() const;

private:
    struct Block {
        char* begin;
        char* end;
        Block* previous;
    };
    static Block* NewBlockAfter(const Block& block, uint32_t elementSize);
    static void FreeBlock(Block* block);
    void LeaveEmptyBlock();

    Block first;
    uint32_t elementSize;
    Block* current;
    Block* spare = nullptr;
    size_t count = 0;
    char* top;
};
