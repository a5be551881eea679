#pragma once
// The pull side of the data streams: DataReader hands out bytes when asked.
// A stage points to the reader it takes bytes from and does not own it.
#include "foundation/ConstData.h"
#include "foundation/DebuggableException.h"

#include <cstdint>

// A whole-range read met the end of its source.
class NoMoreData : public DebuggableException {};
// A source kept reporting data but handed out none, read after read
// (DataReader::StallLimit times in a row): the pumps treat it as a premature
// end instead of spinning on it.
class DataReaderStalled : public NoMoreData {};

// A pull source of bytes.
class DataReader {
public:
    // Consecutive ReadSome calls without a byte, while the source still has
    // data, after which a pump gives up with DataReaderStalled.
    static constexpr unsigned StallLimit = 64;

    virtual ~DataReader() {}
    // True when the source has no more bytes.
    virtual bool AtEnd() = 0;
    // The negation of AtEnd.
    virtual bool HasData() { return !AtEnd(); }
    // Fills all of [begin, end) or throws NoMoreData (DataReaderStalled for a
    // source that stops handing out bytes without ending); an empty range
    // returns at once, even on an ended source. The bytes read before the end
    // stay in the range.
    virtual void Read(char* begin, char* end);
    // Reads what is available into output and advances output.next past it.
    // Never throws for an ended source; it simply reads nothing.
    virtual void ReadSome(WritableRange& output) = 0;
};

// A source that is always at its end. One stateless instance serves the whole
// program.
class EmptyDataReader : public DataReader {
public:
    static EmptyDataReader& Instance();
    bool AtEnd() override { return true; }
    void ReadSome(WritableRange&) override {}
};

// The next `length` bytes of a source, and never more: it counts down what it
// hands out and ends when the count reaches 0 or the source ends.
class SectionReader : public DataReader {
public:
    SectionReader(DataReader* source, uint64_t length)
        : source(source), initialLength(length), remainingLength(length) {}
    bool AtEnd() override { return remainingLength == 0 || source->AtEnd(); }
    void ReadSome(WritableRange& output) override;

    uint64_t InitialLength() const { return initialLength; }
    uint64_t RemainingLength() const { return remainingLength; }

private:
    DataReader* source;
    uint64_t initialLength;
    uint64_t remainingLength;
};
