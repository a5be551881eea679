#pragma once
// A receiver that runs what it receives through a filter into a buffer that
// its owner provides.
#include "foundation/DataFilter.h"
#include "foundation/DataReceiver.h"

// The filter or the buffer of a BufferFiller is missing.
class NullBufferFiller : public DebuggableException {};

// Holds a filter and a buffer [start, end), neither owned. Start moves the
// fill position back to the buffer's start; each Receive runs the range once
// through the filter into the rest of the buffer, so input that does not fit
// is dropped; Finish forgets the filter and the buffer. FilledSize stays
// readable after Finish.
class BufferFiller : public DataReceiver {
public:
    BufferFiller() = default;
    BufferFiller(DataFilter* filter, char* start, char* end) { Init(filter, start, end); }
    void Init(DataFilter* dataFilter, char* start, char* end) {
        filter = dataFilter;
        bufferStart = current = start;
        bufferEnd = end;
        filledSize = 0;
    }

    void Start() override {
        current = bufferStart;
        filledSize = 0;
    }
    // Throws NullBufferFiller when the filter or the buffer is missing.
    void Receive(const char* begin, const char* end) override;
    void Finish() override {
        filter = nullptr;
        bufferStart = current = bufferEnd = nullptr;
    }

    // The bytes written since Start; valid until Finish.
    ConstData Filled() const { return ConstData(bufferStart, current); }
    size_t FilledSize() const { return filledSize; }

private:
    DataFilter* filter = nullptr;
    char* bufferStart = nullptr;
    char* current = nullptr;
    char* bufferEnd = nullptr;
    size_t filledSize = 0;
};
