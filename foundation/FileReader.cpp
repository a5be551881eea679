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
    if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR)
        throw FileSeekError(file.Path().CStr(), 0);
}

} // namespace

FileReader::FileReader(WindowsPlatform::FileReadingPath& file, uint64_t start, FilePointer pointer)
    : file(&file), position(start), size(file.Size()), ownsPointer(pointer == FilePointer::Own) {}

uint32_t FileReader::ReadAtPosition(char* begin, char* end) {
    // Never past the size taken at construction, so bytes appended later stay unread.
    if (position >= size)
        return 0;
    DWORD wanted = static_cast<DWORD>(std::min<uint64_t>(static_cast<uint64_t>(end - begin), size - position));
    DWORD got = 0;
    bool done = false;
    if (pointerAtPosition) {
        // Cleared first: a read that throws leaves the next one to seek.
        pointerAtPosition = false;
        done = ReadFile(file->Handle(), begin, wanted, &got, nullptr) && got == wanted;
    }
    if (!done) {
        SeekTo(*file, position);
        got = 0;
        if (!ReadFile(file->Handle(), begin, wanted, &got, nullptr))
            ThrowFailedFileCall(FileErrorTable::Read, GetLastError(), file->Path().CStr());
    }
    pointerAtPosition = ownsPointer;
    position += got;
    // The file is shorter now than when the reader was made.
    if (got == 0 && wanted > 0 && position < size)
        size = position;
    return got;
}

void FileReader::ReadSome(WritableRange& output) {
    if (output.next == output.end)
        return;
    output.next += ReadAtPosition(output.next, output.end);
}

void FileReader::Read(char* begin, char* end) {
    if (begin == end)
        return;
    if (ReadAtPosition(begin, end) < static_cast<size_t>(end - begin))
        throw NoMoreData();
}

FileWriter& FileWriter::Write(const char* begin, const char* end) {
    if (begin == end)
        return *this;
    SeekTo(*file, position);
    DWORD wanted = static_cast<DWORD>(end - begin);
    DWORD written = 0;
    if (!WriteFile(file->Handle(), begin, wanted, &written, nullptr))
        ThrowFailedFileCall(FileErrorTable::Write, GetLastError(), file->Path().CStr());
    if (written != wanted)
        throw FileIOError(file->Path().CStr(), 0);
    position += wanted;
    return *this;
}

FileReadingLoop::FileReadingLoop(WritableRange buffer, WindowsPlatform::FileReadingPath& file, uint64_t offset)
    : buffer(buffer), reader(file, offset, FileReader::FilePointer::Own), chunk(buffer.next, buffer.next),
      remaining(reader.Size() - offset) {
    if (remaining != 0)
        ReadChunk();
}

void FileReadingLoop::ReadChunk() {
    if (reader.AtEnd())
        throw FileReadingLoopEndOfFileError();
    size_t length = static_cast<size_t>(std::min<uint64_t>(remaining, buffer.Size()));
    WritableRange output(buffer.next, length);
    reader.ReadSome(output);
    chunk = ConstData(buffer.next, output.next);
}

void FileReadingLoop::NextChunk() {
    remaining -= chunk.Size();
    chunk = ConstData(buffer.next, buffer.next);
    if (remaining != 0)
        ReadChunk();
}
