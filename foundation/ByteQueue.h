#pragma once
// A queue of bytes kept at the front of a fixed buffer.
#include <cstddef>
#include <cstring>

// [start, fill) holds the queued bytes, [fill, end) is free room. The buffer
// belongs to the queue's owner.
struct ByteQueue {
    char* start;
    char* fill;
    char* end;

    size_t Size() const { return static_cast<size_t>(fill - start); }
    size_t Room() const { return static_cast<size_t>(end - fill); }
    bool IsEmpty() const { return fill == start; }

    // Removes n bytes from the front by moving the rest down to the start; n
    // beyond the queued bytes empties the queue.
    static void Consume(ByteQueue& queue, size_t n) {
        size_t size = queue.Size();
        if (n >= size) {
            queue.fill = queue.start;
            return;
        }
        std::memmove(queue.start, queue.start + n, size - n);
        queue.fill -= n;
    }
};
