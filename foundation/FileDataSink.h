#pragma once
// DataReceivers that write into files: FileDataSink into an open file,
// FileReplacingDataSink into a new file that replaces its target at the end.
#include "foundation/DataReceiver.h"
#include "foundation/FileLocation.h"
#include "foundation/FileReader.h"
#include "foundation/FileReadingPath.h"

#include <cstdint>

// Writes a stream into an open file from a start offset and flushes it at the
// end. The file is not owned.
class FileDataSink : public DataReceiver {
public:
    void SetTarget(WindowsPlatform::FileWritingPath* file, uint64_t start) {
        target = file;
        startOffset = start;
    }
    void Start() override { writer.Place(*target, startOffset); }
    void Receive(const char* begin, const char* end) override { writer.Write(begin, end); }
    // FileWritingPath::Flush.
    void Finish() override { target->Flush(); }

private:
    WindowsPlatform::FileWritingPath* target = nullptr;
    uint64_t startOffset = 0;
    FileWriter writer;
};

// Writes a stream into a new temporary file beside the target and moves it
// over the target in Finish, so the target changes only when the whole
// stream has arrived. The temporary file never outlives a stream that failed:
// not one whose move fails, nor one that is discarded or destroyed before
// Finish.
class FileReplacingDataSink : public DataReceiver {
public:
    FileReplacingDataSink() {}
    FileReplacingDataSink(const FileReplacingDataSink&) = delete;
    FileReplacingDataSink& operator=(const FileReplacingDataSink&) = delete;
    // Discard, errors swallowed.
    ~FileReplacingDataSink() override;

    // Discard, then keeps the target and the location next to which the
    // temporary file is made (a folder, or a path whose folder is used).
    void SetTarget(const FileLocation& target, const FileLocation& nextTo);
    // A read-only target is refused as a truncating open refuses it:
    // FilePermissionError(target, 5), nothing made. Otherwise makes a
    // temporary file next to the next-to location (prefix "korvane")
    // and opens it emptied; an open that fails is retried with a new name, at
    // most 6 attempts in all, and the last failure propagates. A failure to
    // make a temporary name propagates at once.
    void Start() override;
    void Receive(const char* begin, const char* end) override { writer.Write(begin, end); }
    // Closes the temporary file and moves it over the target with
    // MoveFileReplacing; EmptyFileLocationError when either location is
    // empty, FilePermissionError(target, 5) when the target has become
    // read-only meanwhile. When the close or the move fails, the temporary file is deleted
    // and the error passed on; the target is left as it was.
    void Finish() override;
    // When the temporary file is open: closes and deletes it.
    void Discard();

    const FileLocation& TemporaryLocation() const { return temporary; }

private:
    FileLocation target;
    FileLocation nextTo;
    FileLocation temporary;
    WindowsPlatform::FileWritingPath file;
    FileWriter writer;
};
