#include "foundation/FileReadingPath.h"

#include "foundation/FileOperations.h"
#include "foundation/Windows.h"

namespace WindowsPlatform {

FileReadingPath::~FileReadingPath() {
    if (handle)
        CloseHandle(handle);
}

bool FileReadingPath::OpenWith(const FileLocation& location, Access access, Disposition disposition) {
    Close();
    path = location;
    DWORD desired = access == Access::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    // Windows refuses to open a read-only file for writing; Wine lets its
    // root user do it. Refuse it here the same way everywhere.
    if (access != Access::Read) {
        DWORD attributes = GetFileAttributesA(PlatformPath(path));
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
            !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            throw FilePermissionError(path.CStr(), ERROR_ACCESS_DENIED);
    }
    DWORD creation = disposition == Disposition::Existing ? OPEN_EXISTING
                     : disposition == Disposition::New    ? CREATE_NEW
                                                          : OPEN_ALWAYS;
    HANDLE opened =
        CreateFileA(PlatformPath(path), desired, FILE_SHARE_READ, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        ThrowFailedFileCall(FileErrorTable::OpenCloseSize, GetLastError(), path.CStr());
    bool existed = disposition == Disposition::OpenOrCreate && GetLastError() == ERROR_ALREADY_EXISTS;
    handle = opened;
    SetLastError(NO_ERROR);
    DWORD type = GetFileType(opened);
    DWORD error = GetLastError();
    if (type == FILE_TYPE_DISK)
        return existed;
    CloseHandle(opened);
    handle = nullptr;
    if (type == FILE_TYPE_UNKNOWN && error != NO_ERROR)
        ThrowFailedFileCall(FileErrorTable::OpenCloseSize, error, path.CStr());
    throw FilePermissionError(path.CStr(), ERROR_ACCESS_DENIED);
}

void FileReadingPath::Open(const FileLocation& location) {
    OpenWith(location, Access::Read, Disposition::Existing);
}

void FileReadingPath::OpenForWritingNew(const FileLocation& location) {
    OpenWith(location, Access::ReadWrite, Disposition::New);
}

void FileReadingPath::OpenForWritingTruncate(const FileLocation& location) {
    if (!OpenWith(location, Access::ReadWrite, Disposition::OpenOrCreate))
        return;
    // The file existed: empty it in place.
    if (SetFilePointer(handle, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER || !SetEndOfFile(handle)) {
        DWORD error = GetLastError();
        CloseHandle(handle);
        handle = nullptr;
        ThrowFailedFileCall(FileErrorTable::OpenCloseSize, error, path.CStr());
    }
}

void FileReadingPath::OpenOrCreate(const FileLocation& location) {
    OpenWith(location, Access::ReadWrite, Disposition::OpenOrCreate);
}

void FileReadingPath::Close() {
    if (!handle)
        return;
    HANDLE closing = handle;
    handle = nullptr;
    if (!CloseHandle(closing))
        ThrowFailedFileCall(FileErrorTable::OpenCloseSize, GetLastError(), path.CStr());
}

uint64_t FileReadingPath::Size() const {
    DWORD high = 0;
    SetLastError(NO_ERROR);
    DWORD low = GetFileSize(handle, &high);
    // All ones in the low part is a valid size when the last error stays 0.
    if (low == INVALID_FILE_SIZE) {
        DWORD error = GetLastError();
        if (error != NO_ERROR)
            ThrowFailedFileCall(FileErrorTable::OpenCloseSize, error, path.CStr());
    }
    return (static_cast<uint64_t>(high) << 32) | low;
}

void FileWritingPath::OpenExisting(const FileLocation& location) {
    Close();
    if (!FileAttributes::Exist(FileAttributes::Read(location)))
        throw FileNotFoundError(location.CStr(), 0);
    OpenWith(location, Access::ReadWrite, Disposition::Existing);
}

void FileWritingPath::Flush() {
    if (!FlushFileBuffers(Handle()))
        ThrowFailedFileCall(FileErrorTable::Flush, GetLastError(), Path().CStr());
}

} // namespace WindowsPlatform
