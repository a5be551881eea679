#pragma once
// Bump allocator of one breakdown parse: the lexemes, nodes and error records
// of a parse are placed in it and abandoned together when the owner resets it.
#include <cstddef>
#include <new>
#include <utility>

// Allocation starts in a buffer supplied by the owner and continues in a chain
// of heap blocks, each at least twice the size of the block it follows; one
// block given back by Release is kept as a spare. The arena never runs
// destructors: what is placed in it must not need one, or its owner must run
// it before Reset.
class BlockArena {
public:
    // The first block is [begin, end), aligned inwards to 8 bytes; it stays the
    // caller's and must outlive the arena.
    BlockArena(void* begin, void* end);
    ~BlockArena();
    BlockArena(const BlockArena&) = delete;
    BlockArena& operator=(const BlockArena&) = delete;

    // 8-byte-aligned storage of at least size bytes (8 for a size of 0).
    // Throws std::bad_alloc when no block can be had.
    void* Allocate(std::size_t size);
    // Gives back the most recent allocation, p; used only when the object
    // constructed there failed.
    void Release(void* p);
    // Frees every heap block, the spare included, and starts again at the
    // beginning of the first block.
    void Reset();

    // Constructs a T in the arena; its storage is released when the
    // constructor throws.
    template <class T, class... Arguments> T* Make(Arguments&&... arguments) {
        void* storage = Allocate(sizeof(T));
        try {
            return new (storage) T(std::forward<Arguments>(arguments)...);
        } catch (...) {
            Release(storage);
            throw;
        }
    }

    // Observers: data size of the current block, whether allocation is still
    // in the owner's buffer, and the number of heap blocks held (spare included).
    std::size_t CurrentBlockSize() const;
    bool IsInFirstBlock() const { return current == &first; }
    std::size_t HeapBlockCount() const;

private:
    // Descriptor of a block's data; a heap block starts with its descriptor,
    // padded to a multiple of 16 bytes (16 with 4-byte pointers, 32 with
    // 8-byte ones), followed by its data.
    struct Block {
        char* begin;
        char* end;
        Block* previous;
    };
    static constexpr std::size_t HeaderSize = (sizeof(Block) + 15) & ~std::size_t(15);
    static_assert(HeaderSize % 8 == 0, "block data must stay 8-byte aligned");

    static Block* NewBlock(std::size_t size, Block* previous);
    static void FreeBlock(Block* block);

    Block first;
    Block* current;
    Block* spare; // null or the block that directly follows current
    char* cursor; // next free byte of current
};

// Size of the buffer that the parse owners embed for their first block.
constexpr std::size_t BlockArenaInlineSize = 0x3C00;

namespace BlockArenaDetail {
struct InlineBuffer {
    alignas(8) unsigned char bytes[BlockArenaInlineSize];
};
} // namespace BlockArenaDetail

// An arena whose first block is a 15,360-byte buffer inside itself.
class InlineBlockArena : private BlockArenaDetail::InlineBuffer, public BlockArena {
public:
    InlineBlockArena() : BlockArena(bytes, bytes + sizeof bytes) {}
};
