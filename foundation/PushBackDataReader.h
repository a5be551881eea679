#pragma once
// A reader that lets its user give bytes back to be read again.
#include "foundation/ByteQueue.h"
#include "foundation/DataReader.h"

// Pushed-back bytes do not fit into the queue.
class PushBackBufferOverflow : public DebuggableException {};

// Reads from a source, but first hands out the bytes pushed back into its
// queue of 1024 bytes, in the order they were pushed. Not copyable: the queue
// points into the object itself.
class PushBackDataReader : public DataReader {
public:
    static constexpr size_t QueueCapacity = 1024;

    explicit PushBackDataReader(DataReader* source);
    PushBackDataReader(const PushBackDataReader&) = delete;
    PushBackDataReader& operator=(const PushBackDataReader&) = delete;

    bool AtEnd() override { return !HasData(); }
    // True while the queue holds bytes or the source has data.
    bool HasData() override;
    void Read(char* begin, char* end) override;
    void ReadSome(WritableRange& output) override;

    // Queues [begin, end) after any bytes still queued; when they do not fit,
    // throws PushBackBufferOverflow and changes nothing.
    void PushBack(const char* begin, const char* end);
    size_t QueuedSize() const { return queue.Size(); }

private:
    // Moves the first n queued bytes (n <= queued) to out and returns out + n.
    char* TakeQueued(char* out, size_t n);

    DataReader* source;
    char storage[QueueCapacity];
    ByteQueue queue;
};
