#pragma once
// CompressedFileReader: the decompressed content of a compressed file, read
// as a stream.
//
// A compressed file is the magic "##SC001" and one NUL byte, four bytes that
// are ignored, and one zlib stream (RFC 1950) holding the content.
#include "foundation/ByteQueue.h"
#include "foundation/ConstData.h"
#include "foundation/DataReader.h"
#include "foundation/DebuggableException.h"
#include "foundation/FormatError.h"
#include "foundation/ZlibFilter.h"

#include <cstddef>
#include <cstdint>

// The data does not begin with the compressed-file magic.
class FileStartingBytesNotRecognized : public FormatError {};
// More decoded bytes than the byte limit allows.
class UntrustedByteLimitExceeded : public DebuggableException {};

// The eight bytes that open every compressed file.
inline ConstData CompressedFileMagic() {
    return ConstData("##SC001\0", 8);
}

// A DataReader over a source that holds a compressed file. Decoded bytes go
// straight into the caller's range where they can; up to QueueCapacity more
// are decoded ahead into a queue, so AtEnd can answer without reading.
//
// The stream ends where the zlib stream ends: bytes that follow it in the
// source are never read. A zlib stream that is cut short or corrupt throws
// ZlibError. Not copyable: the queue points into the object itself.
class CompressedFileReader : public DataReader {
public:
    static constexpr size_t InputCapacity = 32768;
    static constexpr size_t QueueCapacity = 1024;
    static constexpr uint64_t HeaderSize = 12;

    // No source and no limit; Open must come before any read.
    CompressedFileReader();
    CompressedFileReader(const CompressedFileReader&) = delete;
    CompressedFileReader& operator=(const CompressedFileReader&) = delete;

    // Reads and checks the 12-byte header from the source (not owned; it must
    // outlive the reader) and decodes the first bytes ahead. Called once: the
    // decompressor cannot start another stream. Throws NoMoreData
    // for a source shorter than the header, FileStartingBytesNotRecognized
    // when the magic differs, and ZlibError for a corrupt stream.
    void Open(DataReader* source);

    // True when every decoded byte has been handed out and the stream ended.
    bool AtEnd() override { return queue.IsEmpty(); }
    // Throws UntrustedByteLimitExceeded when a limit is set and the count
    // exceeds it at the start of the call; ZlibError for a corrupt stream.
    void ReadSome(WritableRange& output) override;

    // The largest count that a read may start at; 0 for no limit. Set after
    // construction, before reading. The limit is tested only when a read
    // starts, so the content handed out may pass it by up to one read's range
    // plus QueueCapacity bytes before the exception comes.
    void SetByteLimit(uint64_t limit) { byteLimit = limit; }
    uint64_t ByteLimit() const { return byteLimit; }
    // The header bytes plus every byte decoded so far, handed out or queued.
    uint64_t Count() const { return count; }

private:
    // Decodes into output until it is full or the zlib stream has ended.
    void Pump(WritableRange& output);
    void PumpIntoQueue();

    ZlibDecompressor decompressor;
    char input[InputCapacity];
    // The part of input not yet taken by the decompressor.
    ConstData window;
    char decoded[QueueCapacity];
    ByteQueue queue;
    uint64_t byteLimit = 0;
    uint64_t count = 0;
    DataReader* source = nullptr;
};
