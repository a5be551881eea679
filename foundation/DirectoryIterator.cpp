#include "foundation/DirectoryIterator.h"

#include "foundation/Windows.h"

#include <cstring>
#include <string>

namespace {

bool IsDotEntry(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

} // namespace

void DirectoryIterator::Start(const FileLocation& startFolder, const char* pattern) {
    Close();
    folder = startFolder;
    if (folder.IsEmpty())
        return;
    std::string search = folder.ToStdString() + '\\' + (pattern ? pattern : "*.*");
    WIN32_FIND_DATAA data;
    HANDLE found = FindFirstFileA(PlatformPath(search), &data);
    if (found == INVALID_HANDLE_VALUE)
        return;
    handle = found;
    CopyFindData(data, currentRecord);
    TakeEntry(true);
}

void DirectoryIterator::Next() {
    if (!IsValid())
        return;
    WIN32_FIND_DATAA data;
    bool foundOne = FindNextFileA(handle, &data) != 0;
    if (foundOne)
        CopyFindData(data, currentRecord);
    TakeEntry(foundOne);
}

void DirectoryIterator::TakeEntry(bool foundOne) {
    while (foundOne && IsDotEntry(currentRecord.name)) {
        WIN32_FIND_DATAA data;
        foundOne = FindNextFileA(handle, &data) != 0;
        if (foundOne)
            CopyFindData(data, currentRecord);
    }
    if (!foundOne) {
        Close();
        return;
    }
    try {
        currentPath = folder.Child(currentRecord.name);
    } catch (...) {
        Close();
        throw;
    }
}

void DirectoryIterator::Close() {
    if (handle)
        FindClose(handle);
    handle = nullptr;
    folder = FileLocation();
    currentPath = FileLocation();
}
