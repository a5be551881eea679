#pragma once
// FileItem, a snapshot of one directory entry.
#include "foundation/FileIOError.h"
#include "foundation/FileLocation.h"
#include "foundation/Time.h"

#include <cstdint>

// The platform's directory entry record, as the directory search gives it.
// Times are Windows file times (100-nanosecond units since 1601 UTC).
struct FindRecord {
    uint32_t attributes = 0;
    uint64_t creationTime = 0;
    uint64_t lastAccessTime = 0;
    uint64_t lastWriteTime = 0;
    uint64_t size = 0;
    char name[260] = {};
    char shortName[14] = {};
};

// One directory entry found by a search of its exact path. Locations that hold
// the wildcards "*" or "?" are never found: a search would report whatever
// other entry matches them.
class FileItem {
public:
    // Not found, empty path.
    FileItem() {}
    // Searches the location; FileItemError(path, 0) when nothing is found.
    explicit FileItem(const FileLocation& location);
    FileItem(const FileLocation& location, const FindRecord& record) : found(true), record(record), path(location) {}

    // Sets the path, searches again and tells whether the entry was found;
    // never throws for a missing entry.
    bool RefreshAt(const FileLocation& location);
    bool Refresh(const FileLocation& location) { return RefreshAt(location); }
    // Searches the present path again.
    bool Refresh() { return RefreshAt(FileLocation(path)); }

    bool IsFound() const { return found; }
    // FileItemError(path, 0) when not found; every accessor below calls it.
    void RequireFound() const;
    bool IsFile() const;
    uint64_t Size() const;
    FileLocation Path() const;
    FileName GetFileName() const;
    uint32_t Attributes() const;
    // The last-write time, corrected for volumes that keep local time (FAT).
    Time ModificationTime() const;
    // Writes the time as SetLastWriteFileTime does, converted with the same
    // volume test.
    void SetModificationTime(Time time);
    // The last-write time as a Windows file time.
    uint64_t LastWriteFileTime() const;
    // Writes the last-write time (a Windows file time) to the file and keeps it
    // in the record. A read-only file has its bit cleared for the write and set
    // again afterwards. Every failure throws FileItemError(path, code).
    void SetLastWriteFileTime(uint64_t fileTime);

private:
    bool found = false;
    FindRecord record;
    FileLocation path;
};

// Fills a record from the platform's WIN32_FIND_DATAA (a template, so that
// this header needs no Win32 header).
template <class FindData> void CopyFindData(const FindData& data, FindRecord& record) {
    auto fileTime = [](const auto& time) {
        return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    record.attributes = data.dwFileAttributes;
    record.creationTime = fileTime(data.ftCreationTime);
    record.lastAccessTime = fileTime(data.ftLastAccessTime);
    record.lastWriteTime = fileTime(data.ftLastWriteTime);
    record.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    static_assert(sizeof record.name == sizeof data.cFileName, "name buffers differ");
    static_assert(sizeof record.shortName == sizeof data.cAlternateFileName, "short name buffers differ");
    for (size_t i = 0; i < sizeof record.name; ++i)
        record.name[i] = data.cFileName[i];
    for (size_t i = 0; i < sizeof record.shortName; ++i)
        record.shortName[i] = data.cAlternateFileName[i];
    record.name[sizeof record.name - 1] = '\0';
    record.shortName[sizeof record.shortName - 1] = '\0';
}

// Searches one exact path; false (record untouched) when nothing is found or
// the path holds a wildcard.
bool FindExactEntry(const FileLocation& location, FindRecord& record);
