#include "foundation/FileOperations.h"

#include "foundation/DirectoryIterator.h"
#include "foundation/Windows.h"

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
        if (!SetFileAttributesA(location.CStr(), attributes & ~FileAttributes::readOnly))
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
        SetFileAttributesA(path.CStr(), saved);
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
    return GetFileAttributesA(location.CStr());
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
    if (!DeleteFileA(location.CStr())) {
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
    if (!RemoveDirectoryA(location.CStr())) {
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
    if (!MoveFileExA(source.CStr(), target.CStr(), MOVEFILE_COPY_ALLOWED)) {
        readOnly.Restore();
        throw FileMoveError(source.CStr(), target.CStr(), GetLastError());
    }
    if (readOnly.WasCleared() && !SetFileAttributesA(target.CStr(), readOnly.Saved()))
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
    if (!MoveFileExA(source.CStr(), target.CStr(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) {
        sourceReadOnly.Restore();
        targetReadOnly.Restore();
        throw FileMoveError(source.CStr(), target.CStr(), GetLastError());
    }
    if (sourceReadOnly.WasCleared() && !SetFileAttributesA(target.CStr(), sourceReadOnly.Saved()))
        throw FileMoveError(source.CStr(), target.CStr(), GetLastError());
}

void CopyFileNoReplace(const FileLocation& source, const FileLocation& target) {
    if (source.IsEmpty() || target.IsEmpty())
        throw FileCopyError(0u);
    if (CopyFileA(source.CStr(), target.CStr(), TRUE))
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
    if (!CopyFileA(source.CStr(), target.CStr(), FALSE)) {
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
    if (!CreateDirectoryA(location.CStr(), security))
        ThrowFailedFileCall(FileErrorTable::DeleteOrCreateFolder, GetLastError(), location.CStr());
}

void CreateFolderOf(const FileLocation& location, _SECURITY_ATTRIBUTES* security) {
    location.RequireNonEmpty();
    CreateFolder(location, security);
}

void CreateFolderWithParents(const FileLocation& location) {
    uint32_t attributes = FileAttributes::Read(location);
    if (FileAttributes::IsFolder(attributes))
        return;
    if (FileAttributes::Exist(attributes))
        throw FileFoundError(location.CStr(), ERROR_ALREADY_EXISTS);
    if (!location.IsRoot()) {
        // A relative name without a separator has no parent to create first.
        bool hasParent = true;
        FileLocation parent;
        try {
            parent = location.Parent();
        } catch (const InvalidFileLocation&) {
            hasParent = false;
        }
        if (hasParent)
            CreateFolderWithParents(parent);
    }
    CreateFolder(location);
}
