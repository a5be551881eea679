#include "foundation/FileIOError.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool IsOneOf(uint32_t code, std::initializer_list<uint32_t> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

const std::initializer_list<uint32_t> notFoundCodes = {2, 6, 18, 107};
const std::initializer_list<uint32_t> folderNotFoundCodes = {3,   15,  17,  34,  52,  53,  55,  67,  70,  85,
                                                             111, 123, 124, 125, 144, 154, 161, 206, 208, 267};
const std::initializer_list<uint32_t> permissionCodes = {5, 12, 19, 29, 54, 58, 64, 65, 71, 80, 82, 86, 170, 183, 999};
const std::initializer_list<uint32_t> seekCodes = {24, 25, 27, 30, 131, 132};
const std::initializer_list<uint32_t> lockCodes = {33, 108, 167};
const std::initializer_list<uint32_t> diskFullCodes = {39, 112};

// The rows shared by tables G, O and F.
FileErrorKind ClassifyCommon(uint32_t code) {
    if (IsOneOf(code, notFoundCodes))
        return FileErrorKind::FileNotFound;
    if (IsOneOf(code, folderNotFoundCodes))
        return FileErrorKind::DirectoryNotFound;
    if (IsOneOf(code, permissionCodes))
        return FileErrorKind::FilePermission;
    if (IsOneOf(code, lockCodes))
        return FileErrorKind::FileLock;
    if (IsOneOf(code, diskFullCodes))
        return FileErrorKind::DiskFull;
    return FileErrorKind::Plain;
}

[[noreturn]] void ThrowKind(FileErrorKind kind, uint32_t code, const char* path) {
    switch (kind) {
    case FileErrorKind::FileNotFound:
        throw FileNotFoundError(path, code);
    case FileErrorKind::DirectoryNotFound:
        throw DirectoryNotFoundError(path, code);
    case FileErrorKind::FilePermission:
        throw FilePermissionError(path, code);
    case FileErrorKind::FileFound:
        throw FileFoundError(path, code);
    case FileErrorKind::FileSeek:
        throw FileSeekError(path, code);
    case FileErrorKind::FileLock:
        throw FileLockError(path, code);
    case FileErrorKind::DiskFull:
        throw DiskFullError(path, code);
    case FileErrorKind::EndOfFile:
        throw EndOfFileError(path, code);
    case FileErrorKind::None:
    case FileErrorKind::Plain:
        break;
    }
    throw FileIOError(path, code);
}

} // namespace

FileErrorKind ClassifyFileErrorCode(FileErrorTable table, uint32_t code) {
    if (code == 0)
        return FileErrorKind::None;
    switch (table) {
    case FileErrorTable::DeleteOrCreateFolder:
        if (code == 38)
            return FileErrorKind::None;
        if (IsOneOf(code, seekCodes))
            return FileErrorKind::FileSeek;
        return ClassifyCommon(code);
    case FileErrorTable::OpenCloseSize:
        return ClassifyCommon(code);
    case FileErrorTable::Flush:
        if (code == 80 || code == 183)
            return FileErrorKind::FileFound;
        return ClassifyCommon(code);
    case FileErrorTable::Read:
        if (code == 38)
            return FileErrorKind::EndOfFile;
        if (code == 32 || IsOneOf(code, permissionCodes))
            return FileErrorKind::FilePermission;
        if (IsOneOf(code, seekCodes))
            return FileErrorKind::FileSeek;
        if (IsOneOf(code, lockCodes))
            return FileErrorKind::FileLock;
        return FileErrorKind::Plain;
    case FileErrorTable::Write:
        if (code == 38)
            return FileErrorKind::EndOfFile;
        if (code == 32 || IsOneOf(code, lockCodes))
            return FileErrorKind::FilePermission;
        if (IsOneOf(code, seekCodes))
            return FileErrorKind::FileSeek;
        if (IsOneOf(code, diskFullCodes))
            return FileErrorKind::DiskFull;
        return FileErrorKind::Plain;
    }
    return FileErrorKind::Plain;
}

void CheckFileErrorCode(FileErrorTable table, uint32_t code, const char* path) {
    FileErrorKind kind = ClassifyFileErrorCode(table, code);
    if (kind != FileErrorKind::None)
        ThrowKind(kind, code, path);
}

void ThrowFailedFileCall(FileErrorTable table, uint32_t code, const char* path) {
    ThrowKind(ClassifyFileErrorCode(table, code), code, path);
}
