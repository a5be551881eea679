#include "foundation/FileDataSink.h"

#include "foundation/FileOperations.h"
#include "foundation/WellKnownLocations.h"

namespace {

const int openAttempts = 6;

void RemoveNoThrow(const FileLocation& location) noexcept {
    try {
        RemoveLocation(location);
    } catch (...) {
    }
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
