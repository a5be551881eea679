#include "foundation/FileDataSink.h"

#include "foundation/FileOperations.h"
#include "foundation/WellKnownLocations.h"
#include "foundation/Windows.h"

namespace {

const int openAttempts = 6;

void RemoveNoThrow(const FileLocation& location) noexcept {
    try {
        RemoveLocation(location);
    } catch (...) {
    }
}

// The file a user protected is never replaced: a truncating open would be
// refused, and moving over it would take its attribute away with it. A
// folder is left to the move, which refuses it.
void RefuseReadOnlyTarget(const FileLocation& target) {
    uint32_t attributes = FileAttributes::Read(target);
    if (FileAttributes::IsReadOnly(attributes) && !FileAttributes::IsFolder(attributes))
        throw FilePermissionError(target.CStr(), ERROR_ACCESS_DENIED);
}

} // namespace

FileReplacingDataSink::~FileReplacingDataSink() {
    try {
        Discard();
    } catch (...) {
    }
}

void FileReplacingDataSink::SetTarget(const FileLocation& newTarget, const FileLocation& newNextTo) {
    Discard();
    target = newTarget;
    nextTo = newNextTo;
}

void FileReplacingDataSink::Start() {
    Discard();
    RefuseReadOnlyTarget(target);
    for (int attempt = 1;; ++attempt) {
        temporary = NewTempFileNextTo(nextTo, temporaryFilePrefix);
        try {
            file.OpenForWritingTruncate(temporary);
            break;
        } catch (const FileIOError&) {
            // The platform made the file when it chose the name; a name that
            // cannot be opened is not left behind.
            RemoveNoThrow(temporary);
            temporary = FileLocation();
            if (attempt == openAttempts)
                throw;
        }
    }
    writer.Place(file, 0);
}

void FileReplacingDataSink::Finish() {
    if (target.IsEmpty() || temporary.IsEmpty())
        throw EmptyFileLocationError();
    try {
        file.Close();
        RefuseReadOnlyTarget(target);
        MoveFileReplacing(temporary, target);
    } catch (...) {
        RemoveNoThrow(temporary);
        temporary = FileLocation();
        throw;
    }
    temporary = FileLocation();
}

void FileReplacingDataSink::Discard() {
    if (!file.IsOpen())
        return;
    file.Close();
    FileLocation removing = temporary;
    temporary = FileLocation();
    removing.RequireNonEmpty();
    DeleteFileLocation(removing);
}
