#include "foundation/PushBackDataReader.h"

PushBackDataReader::PushBackDataReader(DataReader* source)
    : source(source), storage(), queue{storage, storage, storage + QueueCapacity} {}

bool PushBackDataReader::HasData() {
    return !queue.IsEmpty() || source->HasData();
}

char* PushBackDataReader::TakeQueued(char* out, size_t n) {
    std::memcpy(out, queue.start, n);
    ByteQueue::Consume(queue, n);
    return out + n;
}

void PushBackDataReader::Read(char* begin, char* end) {
    size_t n = static_cast<size_t>(end - begin);
    size_t queued = queue.Size();
    if (queued == 0) {
        source->Read(begin, end);
    } else if (queued < n) {
        char* rest = TakeQueued(begin, queued);
        source->Read(rest, end);
    } else {
        TakeQueued(begin, n);
    }
}

void PushBackDataReader::ReadSome(WritableRange& output) {
    size_t n = output.Size();
    size_t queued = queue.Size();
    if (queued == 0) {
        source->ReadSome(output);
    } else if (queued < n) {
        output.next = TakeQueued(output.next, queued);
        source->ReadSome(output);
    } else {
        output.next = TakeQueued(output.next, n);
    }
}

void PushBackDataReader::PushBack(const char* begin, const char* end) {
    size_t n = static_cast<size_t>(end - begin);
    if (n > queue.Room())
        throw PushBackBufferOverflow();
    if (n)
        std::memcpy(queue.fill, begin, n);
    queue.fill += n;
}
