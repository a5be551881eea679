#pragma once
// FileIOError, the failure of every file operation, its subclasses, and the
// tables that choose a subclass from a Win32 error code.
//
// The classes are defined inline so that every module that shares this header
// agrees on them exactly.
#include "foundation/DebuggableException.h"
#include "foundation/WindowsError.h"

#include <cstdint>
#include <memory>
#include <string>

// A failed file operation: the Win32 code (0 when there is none) and up to two
// paths (empty when absent). The detail record is copied deeply with the
// exception, so a copy never shares the cached message of its original.
class FileIOError : public DebuggableException {
public:
    FileIOError() : detail(new Detail) {}
    explicit FileIOError(uint32_t code) : detail(new Detail) { detail->code = code; }
    FileIOError(const char* firstPath, uint32_t code) : FileIOError(code) { SetPath(detail->firstPath, firstPath); }
    FileIOError(const char* firstPath, const char* secondPath, uint32_t code) : FileIOError(firstPath, code) {
        SetPath(detail->secondPath, secondPath);
    }
    FileIOError(const FileIOError& other) : DebuggableException(other), detail(new Detail(*other.detail)) {
        detail->message.clear();
    }
    FileIOError& operator=(const FileIOError& other) {
        if (this != &other) {
            std::unique_ptr<Detail> copy(new Detail(*other.detail));
            copy->message.clear();
            detail = std::move(copy);
        }
        return *this;
    }
    ~FileIOError() override {}

    uint32_t Code() const { return detail->code; }
    const std::string& FirstPath() const { return detail->firstPath; }
    const std::string& SecondPath() const { return detail->secondPath; }

    // "File error \"class <name>\"", then " on \"<first path>\"" and
    // " and \"<second path>\"" for the paths present, then ": " and the text of
    // WindowsErrorMessage when the code is not 0. Built once and kept; the class
    // name alone when building it fails.
    const char* what() const noexcept override {
        const char* className = DebuggableException::what();
        if (!detail->message.empty())
            return detail->message.c_str();
        try {
            std::string text = "File error \"";
            text += className;
            text += '"';
            if (!detail->firstPath.empty())
                text += " on \"" + detail->firstPath + '"';
            if (!detail->secondPath.empty())
                text += " and \"" + detail->secondPath + '"';
            if (detail->code != 0)
                text += ": " + WindowsErrorMessage(detail->code);
            detail->message = std::move(text);
            return detail->message.c_str();
        } catch (...) {
            return className;
        }
    }

private:
    struct Detail {
        uint32_t code = 0;
        std::string firstPath;
        std::string secondPath;
        std::string message;
    };
    static void SetPath(std::string& target, const char* path) {
        if (path)
            target = path;
    }
    std::unique_ptr<Detail> detail;
};

// Declares a subclass of FileIOError that adds no data.
#define KVE_FILE_IO_ERROR_CLASS(Name)                                                                                  \
    class Name : public FileIOError {                                                                                  \
    public:                                                                                                            \
        Name() {}                                                                                                      \
        explicit Name(uint32_t code) : FileIOError(code) {}                                                            \
        Name(const char* firstPath, uint32_t code) : FileIOError(firstPath, code) {}                                   \
        Name(const char* firstPath, const char* secondPath, uint32_t code)                                             \
            : FileIOError(firstPath, secondPath, code) {}                                                              \
        ~Name() override {}                                                                                            \
    }

// A file that must exist does not, or is a folder where a file is needed.
KVE_FILE_IO_ERROR_CLASS(FileNotFoundError);
// A folder or a path prefix does not exist, or exists as a file.
KVE_FILE_IO_ERROR_CLASS(DirectoryNotFoundError);
// Access was refused, or the handle is not a disk file.
KVE_FILE_IO_ERROR_CLASS(FilePermissionError);
// Positioning in a file failed.
KVE_FILE_IO_ERROR_CLASS(FileSeekError);
// The file or a region of it is locked.
KVE_FILE_IO_ERROR_CLASS(FileLockError);
// The volume is full.
KVE_FILE_IO_ERROR_CLASS(DiskFullError);
// A file exists where none may be.
KVE_FILE_IO_ERROR_CLASS(FileFoundError);
// A folder exists where a file is to be replaced.
KVE_FILE_IO_ERROR_CLASS(DirectoryFoundError);
// A read or write met the end of the file.
KVE_FILE_IO_ERROR_CLASS(EndOfFileError);
// A move failed; carries source and target.
KVE_FILE_IO_ERROR_CLASS(FileMoveError);
// A copy failed; carries source and target.
KVE_FILE_IO_ERROR_CLASS(FileCopyError);
// A FileItem was used for an entry that was not found, or setting its time failed.
KVE_FILE_IO_ERROR_CLASS(FileItemError);
// An operation needed a non-empty location.
KVE_FILE_IO_ERROR_CLASS(EmptyFileLocationError);
// The parent of a root was asked for.
KVE_FILE_IO_ERROR_CLASS(RootHasNoParent);
// The location cannot serve the operation: the parent of a location without a
// usable separator was asked for, or a path holds a "." or ".." component where
// the folder chain must be compared.
KVE_FILE_IO_ERROR_CLASS(InvalidFileLocation);

// A path longer than the platform's file calls take (MaximumPathLength in
// FileLocation.h); refused before any file call is made with it.
KVE_FILE_IO_ERROR_CLASS(PathTooLongError);

#undef KVE_FILE_IO_ERROR_CLASS

// The five tables that turn a Win32 code into a FileIOError subclass.
enum class FileErrorTable {
    DeleteOrCreateFolder, // G: deleting files, creating folders
    OpenCloseSize,        // O: opening, closing and sizing a handle
    Flush,                // F: flushing a handle
    Read,                 // R: reading
    Write,                // W: writing
};

// What a table makes of a code.
enum class FileErrorKind {
    None,
    FileNotFound,
    DirectoryNotFound,
    FilePermission,
    FileFound,
    FileSeek,
    FileLock,
    DiskFull,
    EndOfFile,
    Plain,
};

// The table's verdict for a code; pure.
FileErrorKind ClassifyFileErrorCode(FileErrorTable table, uint32_t code);

// Throws the exception that the table chooses for a code, carrying the path
// and the code; returns when the table treats the code as no error.
void CheckFileErrorCode(FileErrorTable table, uint32_t code, const char* path);

// For a call that has failed: throws as CheckFileErrorCode, and a plain
// FileIOError(path, code) when the table treats the code as no error, so a
// failure is never reported as success.
[[noreturn]] void ThrowFailedFileCall(FileErrorTable table, uint32_t code, const char* path);
