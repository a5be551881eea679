#pragma once
// The walk over the entries of one folder.
#include "foundation/FileItem.h"
#include "foundation/FileLocation.h"

// Walks the entries of a folder that match a pattern, never "." or "..". The
// walk is either going (a current entry) or over. A search that finds nothing
// or fails ends the walk without an error; an entry whose name FileName
// refuses throws that name's error and ends the walk.
class DirectoryIterator {
public:
    DirectoryIterator() {}
    // Start (folder, pattern).
    DirectoryIterator(const FileLocation& folder, const char* pattern) { Start(folder, pattern); }
    DirectoryIterator(const DirectoryIterator&) = delete;
    DirectoryIterator& operator=(const DirectoryIterator&) = delete;
    ~DirectoryIterator() { Close(); }

    // Ends any walk in progress, then searches folder\pattern ("*.*" for a null pattern).
    void Start(const FileLocation& folder, const char* pattern = nullptr);
    bool IsValid() const { return handle != nullptr; }
    // Moves to the next entry; the walk is over when there is none.
    void Next();
    void Advance() { Next(); }
    // Closes the search and clears folder and current path.
    void Close();

    // Valid while IsValid.
    const FileLocation& CurrentPath() const { return currentPath; }
    const FindRecord& CurrentRecord() const { return currentRecord; }
    FileItem CurrentFileItem() const { return FileItem(currentPath, currentRecord); }
    const FileLocation& Folder() const { return folder; }

private:
    // Skips "." and ".." from the entry the platform has just filled in.
    void TakeEntry(bool foundOne);

    FileLocation folder;
    void* handle = nullptr;
    FindRecord currentRecord;
    FileLocation currentPath;
};

// A DirectoryIterator that also hands out its current entry as a FileItem.
class DirectoryItemIterator : public DirectoryIterator {
public:
    DirectoryItemIterator(const FileLocation& folder, const char* pattern) : DirectoryIterator(folder, pattern) {}
    // Copies the current entry into the member item and returns it.
    const FileItem& CurrentItem() {
        item = CurrentFileItem();
        return item;
    }

private:
    FileItem item;
};
