#pragma once
// Positioned reading and writing of an open file: FileReader, FileWriter and
// FileReadingLoop. Each read and write says where it goes, so several readers
// and writers may share one handle; none keeps a buffer of its own. A reader
// may instead be given the handle's file pointer as its own, which spares it
// the seek before each read.
#include "foundation/ConstData.h"
#include "foundation/DataReader.h"
#include "foundation/DataReceiver.h"
#include "foundation/DebuggableException.h"
#include "foundation/FileReadingPath.h"

#include <cstdint>

// The file ended before the count that a FileReadingLoop expected.
class FileReadingLoopEndOfFileError : public DebuggableException {};

// A DataReader over an open file from a start offset up to the size that the
// file had when the reader was made (bytes appended later are not read). A
// read that finds no bytes before that size (the file has shrunk) ends the
// reader there, so that no pump spins on it.
class FileReader : public DataReader {
public:
    // Who may move the handle's file pointer while the reader is used.
    enum class FilePointer {
        // Anyone: every read seeks to its position first.
        Shared,
        // The reader alone, between its first and its last read: nothing else
        // reads through the handle or moves its pointer meanwhile. A read then
        // seeks only when the position is not where the reader's last read
        // left the pointer, and a read that did not seek and came back short
        // or failed is made again after a seek, so that failures and a file
        // that shrank are met as a seeking reader meets them.
        Own,
    };

    // The file is not owned and must stay open while the reader is used.
    FileReader(WindowsPlatform::FileReadingPath& file, uint64_t start, FilePointer pointer = FilePointer::Shared);

    bool AtEnd() override { return position >= size; }
    // One ReadFile at the position into the range, for no more bytes than
    // remain up to the size taken at construction. A failed seek throws
    // FileSeekError(path, 0); a failed read goes through table R.
    void ReadSome(WritableRange& output) override;
    // The same single ReadFile; fewer bytes than asked advance the position
    // by what arrived and throw NoMoreData.
    void Read(char* begin, char* end) override;

    uint64_t Position() const { return position; }
    uint64_t Size() const { return size; }

private:
    // Reads at the position, at most the range's length and never past the
    // size; returns the count.
    uint32_t ReadAtPosition(char* begin, char* end);

    WindowsPlatform::FileReadingPath* file;
    uint64_t position;
    uint64_t size;
    bool ownsPointer;
    // True when the reader owns the pointer and its last read succeeded: the
    // handle's pointer is then at the position.
    bool pointerAtPosition = false;
};

// A DataWriter into an open file from a start offset. Writing beyond the end
// of the file extends it.
class FileWriter : public DataWriter {
public:
    FileWriter() {}
    // The file is not owned and must stay open while the writer is used.
    FileWriter(WindowsPlatform::FileWritingPath& file, uint64_t start) : file(&file), position(start) {}
    void Place(WindowsPlatform::FileWritingPath& target, uint64_t start) {
        file = &target;
        position = start;
    }

    // An empty range does nothing. Otherwise one WriteFile of the whole range
    // at the position: a failed seek throws FileSeekError(path, 0), a failed
    // write goes through table W, and a short write throws a plain
    // FileIOError(path, 0).
    FileWriter& Write(const char* begin, const char* end) override;

    uint64_t Position() const { return position; }

private:
    WindowsPlatform::FileWritingPath* file = nullptr;
    uint64_t position = 0;
};

// Walks a file from an offset to its end in chunks read into the caller's
// buffer. The owner uses Chunk between calls and stops when Remaining is 0.
// The loop reads with the handle's file pointer as its own
// (FileReader::FilePointer::Own): while it runs, nothing else reads through
// the handle or moves its pointer.
class FileReadingLoop {
public:
    // Reads the first chunk at once unless nothing remains. An offset beyond
    // the end makes the remaining count wrap, and the first read then throws
    // FileReadingLoopEndOfFileError. The buffer and the file are not owned.
    FileReadingLoop(WritableRange buffer, WindowsPlatform::FileReadingPath& file, uint64_t offset);

    // FileReadingLoopEndOfFileError when the file has ended; otherwise one
    // ReadSome into the buffer's start for at most the remaining count.
    void ReadChunk();
    // Counts the current chunk as used and reads the next one while bytes remain.
    void NextChunk();

    ConstData Chunk() const { return chunk; }
    uint64_t Remaining() const { return remaining; }
    bool IsDone() const { return remaining == 0; }

private:
    WritableRange buffer;
    FileReader reader;
    ConstData chunk;
    uint64_t remaining;
};
