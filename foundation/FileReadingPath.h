#pragma once
// The two file handle classes that every file stream reads and writes through.
#include "foundation/FileIOError.h"
#include "foundation/FileLocation.h"

#include <cstdint>

namespace WindowsPlatform {

// An open disk file, or closed. Every open shares reading only: others may
// read the file but not write or delete it while it is open. A handle that is
// not a disk file (a device, a pipe) is refused with FilePermissionError(path,
// 5). Failures go through table O with the handle's path.
class FileReadingPath {
public:
    FileReadingPath() {}
    // Opens an existing file for reading.
    explicit FileReadingPath(const FileLocation& location) { FileReadingPath::Open(location); }
    FileReadingPath(const FileReadingPath&) = delete;
    FileReadingPath& operator=(const FileReadingPath&) = delete;
    // Closes an open handle; a failing close is not reported here.
    virtual ~FileReadingPath();
    // Opens an existing file for reading (closing an open handle first).
    virtual void Open(const FileLocation& location);

    // Creates a new file for reading and writing; an existing file fails
    // (code 80, FilePermissionError).
    void OpenForWritingNew(const FileLocation& location);
    // Opens or creates a file for reading and writing and empties it; an
    // existing file is emptied in place, not created anew.
    void OpenForWritingTruncate(const FileLocation& location);
    // Opens or creates a file for reading and writing, keeping its content.
    void OpenOrCreate(const FileLocation& location);

    // Nothing when closed; otherwise closes, forgets the handle, and reports a
    // failure through table O.
    void Close();
    // The 64-bit size of the open file.
    uint64_t Size() const;

    bool IsOpen() const { return handle != nullptr; }
    // The path of the last open, stored before the platform was asked.
    const FileLocation& Path() const { return path; }
    // The platform handle; null when closed.
    void* Handle() const { return handle; }

protected:
    enum class Access { Read, ReadWrite };
    enum class Disposition { Existing, New, OpenOrCreate };
    // Closes an open handle, stores the path and opens; returns whether an
    // open-or-create found the file existing.
    bool OpenWith(const FileLocation& location, Access access, Disposition disposition);

private:
    FileLocation path;
    void* handle = nullptr;
};

// A FileReadingPath whose own open operation opens an existing file for
// reading and writing.
class FileWritingPath : public FileReadingPath {
public:
    // Asks the location-taking constructor to keep the content (for files
    // that are appended to).
    struct OpenOrCreateRequest {};

    FileWritingPath() {}
    // OpenForWritingTruncate.
    explicit FileWritingPath(const FileLocation& location) { OpenForWritingTruncate(location); }
    // OpenOrCreate.
    FileWritingPath(const FileLocation& location, OpenOrCreateRequest) { OpenOrCreate(location); }

    // OpenExisting.
    void Open(const FileLocation& location) override { OpenExisting(location); }
    // Opens an existing file for reading and writing (closing an open handle
    // first); FileNotFoundError(location, 0) when the location's attributes
    // cannot be read, without trying to open.
    void OpenExisting(const FileLocation& location);
    // FlushFileBuffers; a failure goes through table F.
    void Flush();
};

} // namespace WindowsPlatform
