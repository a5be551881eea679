#include "foundation/FileReader.h"

#include "foundation/Windows.h"

#include <algorithm>

namespace {

// Sets the file position; a failure (a reported failure with a last error
// other than 0) throws FileSeekError(path, 0).
void SeekTo(const WindowsPlatform::FileReadingPath& file, uint64_t position) {
    LONG high = static_cast<LONG>(position >> 32);
    SetLastError(NO_ERROR);
    DWORD low = SetFilePointer(file.Handle(), static_cast<LONG>(position & 0xFFFFFFFFu), &high, FILE_BEGIN);
    if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) throw FileSeekError(file.Path().CStr(), 0);
}

// A synchronous handle given an OVERLAPPED reads or writes at its offset in the
// one call, whatever the handle's file pointer is, so readers and writers
// sharing a handle need no seek of their own.
OVERLAPPED At(uint64_t position) {
    OVERLAPPED at = {};
    at.Offset = static_cast<DWORD>(position & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    return at;
}

// Reports a failed positioned call as the seek and then the call would have:
// a position that cannot be sought to is FileSeekError(path, 0), anything else
// goes through the table with the call's own last error.
[[noreturn]] void ThrowFailedPositionedCall(const WindowsPlatform::FileReadingPath& file, uint64_t position,
                                            FileErrorTable table, DWORD code) {
    SeekTo(file, position);
    ThrowFailedFileCall(table, code, file.Path().CStr());
}

} // namespace

FileReader::FileReader(WindowsPlatform::FileReadingPath& file, uint64_t start)
    : file(&file), position(start), size(file.Size()) {}

uint32_t FileReader::ReadAtPosition(char* begin, char* end) {
    // Never past the size taken at construction, so bytes appended later stay unread.
    if (position >= size) return 0;
    DWORD wanted = static_cast<DWORD>(std::min<uint64_t>(static_cast<uint64_t>(end - begin), size - position));
    DWORD got = 0;
    OVERLAPPED at = At(position);
    if (!ReadFile(file->Handle(), begin, wanted, &got, &at)) {
        DWORD code = GetLastError();
        // A positioned read at or past the end fails with this code where a
        // plain read succeeds with no bytes; both mean the same.
        if (code != ERROR_HANDLE_EOF) ThrowFailedPositionedCall(*file, position, FileErrorTable::Read, code);
        got = 0;
    }
    position += got;
    // The file is shorter now than when the reader was made.
    if (got == 0 && wanted > 0 && position < size) size = position;
    return got;
}

void FileReader::ReadSome(WritableRange& output) {
    if (output.next == output.end) return;
    output.next += ReadAtPosition(output.next, output.end);
}

void FileReader::Read(char* begin, char* end) {
    if (begin == end) return;
    if (ReadAtPosition(begin, end) < static_cast<size_t>(end - begin)) throw NoMoreData();
}

FileWriter& FileWriter::Write(const char* begin, const char* end) {
    if (begin == end) return *this;
    DWORD wanted = static_cast<DWORD>(end - begin);
    DWORD written = 0;
    OVERLAPPED at = At(position);
    if (!WriteFile(file->Handle(), begin, wanted, &written, &at))
        ThrowFailedPositionedCall(*file, position, FileErrorTable::Write, GetLastError());
    if (written != wanted) throw FileIOError(file->Path().CStr(), 0);
    position += wanted;
    return *this;
}

FileReadingLoop::FileReadingLoop(WritableRange buffer, WindowsPlatform::FileReadingPath& file, uint64_t offset)
    : buffer(buffer), reader(file, offset), chunk(buffer.next, buffer.next), remaining(reader.Size() - offset) {
    if (remaining != 0) ReadChunk();
}

void FileReadingLoop::ReadChunk() {
    if (reader.AtEnd()) throw FileReadingLoopEndOfFileError();
    size_t length = static_cast<size_t>(std::min<uint64_t>(remaining, buffer.Size()));
    WritableRange output(buffer.next, length);
    reader.ReadSome(output);
    chunk = ConstData(buffer.next, output.next);
}

void FileReadingLoop::NextChunk() {
    remaining -= chunk.Size();
    chunk = ConstData(buffer.next, buffer.next);
    if (remaining != 0) ReadChunk();
}
