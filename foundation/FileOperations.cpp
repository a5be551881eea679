#include "foundation/FileOperations.h"

#include "foundation/DirectoryIterator.h"
#include "foundation/Windows.h"

#include <vector>

namespace {

// Clears the read-only bit of a location for one operation, so that the saved
// attributes can be set again when the operation fails.
class ReadOnlyBitCleared {
public:
    // Clears the bit when the attributes hold it; returns false when clearing
    // failed (the last error tells why).
    bool Clear(const FileLocation& location, uint32_t attributes) {
        if (!FileAttributes::IsReadOnly(attributes))
            return true;
        if (!SetFileAttributesA(PlatformPath(location), attributes & ~FileAttributes::readOnly))
            return false;
        path = location;
        saved = attributes;
        cleared = true;
        return true;
    }
    bool WasCleared() const { return cleared; }
    uint32_t Saved() const { return saved; }
    // Gives the saved attributes back to the location; the last error is kept
    // for the caller's report.
    void Restore() {
        if (!cleared)
            return;
        DWORD error = GetLastError();
        SetFileAttributesA(PlatformPath(path), saved);
        SetLastError(error);
        cleared = false;
    }

private:
    FileLocation path;
    uint32_t saved = 0;
    bool cleared = false;
};

void RemoveContents(const FileLocation& folder, uint32_t attributes) {
    if (!FileAttributes::IsFolder(attributes))
        throw DirectoryNotFoundError(folder.CStr(), 0);
    for (DirectoryIterator entries(folder, "*.*"); entries.IsValid(); entries.Next()) {
        const FileLocation& entry = entries.CurrentPath();
        uint32_t entryAttributes = FileAttributes::Read(entry);
        if (!FileAttributes::Exist(entryAttributes))
            continue;
        if (FileAttributes::IsFolder(entryAttributes) && !FileAttributes::IsReparsePoint(entryAttributes)) {
            RemoveContents(entry, entryAttributes);
            RemoveDirectoryLocation(entry);
        } else {
            RemoveLocation(entry);
        }
    }
}

} // namespace

uint32_t FileAttributes::Read(const FileLocation& location) {
    if (location.IsEmpty())
        return invalid;
    return GetFileAttributesA(PlatformPath(location));
}

void DeleteFileLocation(const FileLocation& location) {
    if (location.IsEmpty())
        throw FileNotFoundError("", 0);
    uint32_t attributes = FileAttributes::Read(location);
    if (!FileAttributes::Exist(attributes))
        throw FileNotFoundError(location.CStr(), GetLastError());
    if (FileAttributes::IsFolder(attributes))
        throw FileNotFoundError(location.CStr(), 0);
    ReadOnlyBitCleared readOnly;
    if (!readOnly.Clear(location, attributes))
        ThrowFailedFileCall(FileErrorTable::DeleteOrCreateFolder, GetLastError(), location.CStr());
    if (!DeleteFileA(PlatformPath(location))) {
        readOnly.Restore();
        ThrowFailedFileCall(FileErrorTable::DeleteOrCreateFolder, GetLastError(), location.CStr());
    }
}

void RemoveDirectoryLocation(const FileLocation& location) {
    uint32_t attributes = FileAttributes::Read(location);
    if (!FileAttributes::IsFolder(attributes))
        throw DirectoryNotFoundError(location.CStr(), 0);
    ReadOnlyBitCleared readOnly;
    if (!readOnly.Clear(location, attributes))
        throw FileIOError(location.CStr(), GetLastError());
    if (!RemoveDirectoryA(PlatformPath(location))) {
        const DWORD error = GetLastError();
        readOnly.Restore();
        throw FileIOError(location.CStr(), error);
    }
}

void RemoveLocation(const FileLocation& location) {
    uint32_t attributes = FileAttributes::Read(location);
    if (!FileAttributes::Exist(attributes))
        return;
    if (FileAttributes::IsFolder(attributes))
        RemoveDirectoryLocation(location);
    else
        DeleteFileLocation(location);
}

void RemoveNonEmptyLocation(const FileLocation& location) {
    location.RequireNonEmpty();
    RemoveLocation(location);
}

void RemoveFolderContents(const FileLocation& folder) {
    RemoveContents(folder, FileAttributes::Read(folder));
}

void RemoveFolderTree(const FileLocation& folder) {
    uint32_t attributes = FileAttributes::Read(folder);
    if (FileAttributes::IsReparsePoint(attributes) && FileAttributes::IsFolder(attributes)) {
        RemoveDirectoryLocation(folder);
        return;
    }
    RemoveContents(folder, attributes);
    RemoveDirectoryLocation(folder);
}

bool RemoveFolderTreeIfExists(const FileLocation& location) {
    location.RequireNonEmpty();
    if (!FileAttributes::Exist(FileAttributes::Read(location)))
        return false;
    RemoveFolderTree(location);
    return true;
}

void MoveFileLocation(const FileLocation& source, const FileLocation& target) {
    if (source.IsEmpty() || target.IsEmpty())
        throw FileMoveError(0u);
    uint32_t attributes = FileAttributes::Read(source);
    if (!FileAttributes::Exist(attributes))
        throw FileNotFoundError(source.CStr(), GetLastError());
    // A target that exists, even as the source itself or under a name that
    // differs from it only in case, is the system's "already exists".
    if (FileAttributes::Exist(FileAttributes::Read(target)))
        throw FileFoundError(target.CStr(), ERROR_ALREADY_EXISTS);
    ReadOnlyBitCleared readOnly;
    if (!readOnly.Clear(source, attributes))
        throw FileMoveError(source.CStr(), target.CStr(), GetLastError());
    if (!MoveFileExA(PlatformPath(source), PlatformPath(target), MOVEFILE_COPY_ALLOWED)) {
        readOnly.Restore();
        throw FileMoveError(source.CStr(), target.CStr(), GetLastError());
    }
    if (readOnly.WasCleared() && !SetFileAttributesA(PlatformPath(target), readOnly.Saved()))
        throw FileMoveError(source.CStr(), target.CStr(), GetLastError());
}

void MoveFileReplacing(const FileLocation& source, const FileLocation& target) {
    uint32_t attributes = FileAttributes::Read(source);
    if (!FileAttributes::Exist(attributes))
        throw FileNotFoundError(source.CStr(), 0);
    if (target.IsEmpty())
        throw FileMoveError(0u);
    uint32_t targetAttributes = FileAttributes::Read(target);
    if (FileAttributes::IsFolder(targetAttributes))
        throw DirectoryFoundError(target.CStr(), 0);
    ReadOnlyBitCleared sourceReadOnly;
    ReadOnlyBitCleared targetReadOnly;
    if (!sourceReadOnly.Clear(source, attributes) || !targetReadOnly.Clear(target, targetAttributes)) {
        DWORD error = GetLastError();
        sourceReadOnly.Restore();
        throw FileMoveError(source.CStr(), target.CStr(), error);
    }
    if (!MoveFileExA(PlatformPath(source), PlatformPath(target), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) {
        sourceReadOnly.Restore();
        targetReadOnly.Restore();
        throw FileMoveError(source.CStr(), target.CStr(), GetLastError());
    }
    if (sourceReadOnly.WasCleared() && !SetFileAttributesA(PlatformPath(target), sourceReadOnly.Saved()))
        throw FileMoveError(source.CStr(), target.CStr(), GetLastError());
}

void CopyFileNoReplace(const FileLocation& source, const FileLocation& target) {
    if (source.IsEmpty() || target.IsEmpty())
        throw FileCopyError(0u);
    if (CopyFileA(PlatformPath(source), PlatformPath(target), TRUE))
        return;
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND)
        throw FileNotFoundError(source.CStr(), error);
    if (error == ERROR_FILE_EXISTS)
        throw FileFoundError(target.CStr(), error);
    throw FileCopyError(source.CStr(), target.CStr(), error);
}

void CopyFileReplacing(const FileLocation& source, const FileLocation& target) {
    if (source.IsEmpty() || target.IsEmpty())
        throw FileCopyError(0u);
    ReadOnlyBitCleared readOnly;
    uint32_t targetAttributes = FileAttributes::Read(target);
    if (!FileAttributes::IsFolder(targetAttributes) && !readOnly.Clear(target, targetAttributes))
        throw FileCopyError(source.CStr(), target.CStr(), GetLastError());
    if (!CopyFileA(PlatformPath(source), PlatformPath(target), FALSE)) {
        readOnly.Restore();
        throw FileCopyError(source.CStr(), target.CStr(), GetLastError());
    }
}

void CreateFolder(const FileLocation& location, _SECURITY_ATTRIBUTES* security) {
    if (location.IsEmpty())
        throw DirectoryNotFoundError("", 0);
    uint32_t attributes = FileAttributes::Read(location);
    if (FileAttributes::IsFolder(attributes))
        return;
    if (FileAttributes::Exist(attributes))
        throw DirectoryNotFoundError(location.CStr(), ERROR_ALREADY_EXISTS);
    if (!CreateDirectoryA(PlatformPath(location), security))
        ThrowFailedFileCall(FileErrorTable::DeleteOrCreateFolder, GetLastError(), location.CStr());
}

void CreateFolderOf(const FileLocation& location, _SECURITY_ATTRIBUTES* security) {
    location.RequireNonEmpty();
    CreateFolder(location, security);
}

void CreateFolderWithParents(const FileLocation& location) {
    // The missing folders, from the location up to the first folder that
    // exists, found in a loop (a deeply nested location costs no stack) and
    // kept as the lengths of their texts: each parent is a prefix of the
    // location. They are made from the top down.
    std::vector<uint32_t> missing;
    FileLocation current = location;
    for (;;) {
        uint32_t attributes = FileAttributes::Read(current);
        if (FileAttributes::IsFolder(attributes))
            break;
        if (FileAttributes::Exist(attributes))
            throw FileFoundError(current.CStr(), ERROR_ALREADY_EXISTS);
        missing.push_back(current.Length());
        if (current.IsRoot())
            break;
        // A relative name without a separator has no parent to create first.
        try {
            current = current.Parent();
        } catch (const InvalidFileLocation&) {
            break;
        }
    }
    for (auto length = missing.rbegin(); length != missing.rend(); ++length)
        CreateFolder(FileLocation(location.CStr(), *length));
}
