#pragma once
// The push side of the data streams: a DataReceiver is told when a stream
// starts, receives ranges of bytes, and is told when the stream ends. A stage
// points to the next stage and does not own it; whoever builds a chain owns
// every stage.
#include "foundation/ConstData.h"

#include <cstdint>

class DataReader;

// Anything that bytes can be written to. Not deleted through this base.
class DataWriter {
public:
    virtual DataWriter& Write(const char* begin, const char* end) = 0;

protected:
    ~DataWriter() = default;
};

// A push sink of bytes, used as Start, any number of Receive, Finish.
class DataReceiver : public DataWriter {
public:
    // Receives the range and returns the receiver, so that every receiver can
    // stand where a writer is expected.
    DataReceiver& Write(const char* begin, const char* end) override {
        Receive(begin, end);
        return *this;
    }
    virtual ~DataReceiver() {}
    // Called once before the first range.
    virtual void Start() = 0;
    // The next range; ranges may be empty.
    virtual void Receive(const char* begin, const char* end) = 0;
    // Called once after the last range.
    virtual void Finish() = 0;
};

// Throws everything away. One stateless instance serves the whole program.
class IgnoreDataReceiver : public DataReceiver {
public:
    static IgnoreDataReceiver& Instance();
    void Start() override {}
    void Receive(const char*, const char*) override {}
    void Finish() override {}
};

// Counts the bytes it receives. When the count would pass 2^64 - 1 it stays
// at all ones and the overflow flag is set, both until the next Start.
class DataCounter : public DataReceiver {
public:
    void Start() override;
    void Receive(const char* begin, const char* end) override;
    void Finish() override {}

    uint64_t Count() const { return count; }
    bool Overflowed() const { return overflowed; }

    // count + length, or all ones with overflowed set when the sum does not
    // fit (or overflowed was set already).
    static uint64_t SaturatingAdd(uint64_t count, uint64_t length, bool& overflowed);

private:
    uint64_t count = 0;
    bool overflowed = false;
};

// Start; then, while the reader has data, ReadSome into a 4096-byte buffer
// and Receive exactly the bytes read (possibly none); then Finish. An error of
// either side propagates, and Finish is then not called. A reader that keeps
// reporting data without handing out any ends the copy with
// DataReaderStalled.
void CopyAllData(DataReader& reader, DataReceiver& receiver);

// Start, one Receive of the whole range, Finish.
void ReceiveAll(DataReceiver& receiver, ConstData range);
