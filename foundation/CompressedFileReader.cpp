#include "foundation/CompressedFileReader.h"

#include <cstring>

CompressedFileReader::CompressedFileReader() : window(input, input), queue{decoded, decoded, decoded + QueueCapacity} {}

void CompressedFileReader::Open(DataReader* reader) {
    source = reader;
    char header[HeaderSize];
    source->Read(header, header + 8);
    if (ConstData(header, 8) != CompressedFileMagic())
        throw FileStartingBytesNotRecognized();
    source->Read(header + 8, header + HeaderSize);
    count += HeaderSize;
    queue.fill = queue.start;
    PumpIntoQueue();
}

void CompressedFileReader::Pump(WritableRange& output) {
    if (!source)
        return;
    while (!output.IsFull()) {
        // Once the zlib stream has ended nothing more is decoded, whatever the
        // source still holds: a finished stream takes no input, so feeding it
        // would never make progress.
        if (decompressor.IsIdle())
            return;
        char* before = output.next;
        if (window.IsEmpty() && !source->AtEnd()) {
            WritableRange room(input, input + InputCapacity);
            source->ReadSome(room);
            window = ConstData(input, room.next);
        }
        // With no input left this call reports the cut stream as ZlibError.
        decompressor.Filter(window, output);
        if (source->AtEnd() && window.IsEmpty() && !decompressor.IsIdle() && !output.IsFull())
            decompressor.Flush(output);
        count += static_cast<uint64_t>(output.next - before);
    }
}

void CompressedFileReader::PumpIntoQueue() {
    WritableRange room(queue.fill, queue.end);
    Pump(room);
    queue.fill = room.next;
}

void CompressedFileReader::ReadSome(WritableRange& output) {
    if (byteLimit != 0 && count > byteLimit)
        throw UntrustedByteLimitExceeded();
    size_t copied = queue.Size() < output.Size() ? queue.Size() : output.Size();
    if (copied)
        std::memcpy(output.next, queue.start, copied);
    output.Advance(copied);
    Pump(output);
    ByteQueue::Consume(queue, copied);
    PumpIntoQueue();
}
