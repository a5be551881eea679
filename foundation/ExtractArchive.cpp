#include "foundation/ExtractArchive.h"

#include "foundation/CompressedFileReader.h"
#include "foundation/DataReceiver.h"
#include "foundation/DateTime.h"
#include "foundation/FileDataSink.h"
#include "foundation/FileItem.h"
#include "foundation/FileOperations.h"
#include "foundation/FileReader.h"
#include "foundation/FileReadingPath.h"
#include "foundation/FixedWidthNumbers.h"
#include "foundation/PushBackDataReader.h"
#include "foundation/TimeParser.h"

namespace {

constexpr char smallSizeType = '_';
constexpr char largeSizeType = '1';

unsigned char ReadByte(DataReader& archive) {
    char byte;
    archive.Read(&byte, &byte + 1);
    return static_cast<unsigned char>(byte);
}

// Reads until the range is full or the source ends and returns the count. A
// plain archive may be shorter than the compressed-file magic: one that holds
// only its terminator has two bytes.
size_t ReadUpTo(DataReader& source, char* begin, char* end) {
    WritableRange rest(begin, end);
    unsigned emptyReads = 0;
    while (!rest.IsFull() && source.HasData()) {
        char* before = rest.next;
        source.ReadSome(rest);
        if (rest.next != before)
            emptyReads = 0;
        else if (++emptyReads == DataReader::StallLimit)
            throw DataReaderStalled();
    }
    return static_cast<size_t>(rest.next - begin);
}

// Copies exactly `size` bytes of the archive into the sink and finishes it
// only when all of them arrived: a content that ends early throws NoMoreData
// before Finish, so the sink never replaces its target with a short file.
void CopyEntryContent(DataReader& archive, uint64_t size, DataReceiver& sink) {
    SectionReader content(&archive, size);
    char buffer[4096];
    sink.Start();
    unsigned emptyReads = 0;
    while (content.RemainingLength() != 0) {
        if (content.AtEnd())
            throw NoMoreData();
        WritableRange room(buffer, buffer + sizeof buffer);
        content.ReadSome(room);
        if (room.next != buffer) {
            emptyReads = 0;
            sink.Receive(buffer, room.next);
        } else if (++emptyReads == DataReader::StallLimit) {
            throw DataReaderStalled();
        }
    }
    sink.Finish();
}

void SetModificationTimeFromDate(const FileLocation& location, ConstData date) {
    try {
        FileItem item(location);
        item.SetModificationTime(RoundDownToEvenSeconds(TimeFromDateTime(ParseTimeText(date))));
    } catch (...) {
        // The content is in place; a date that does not parse or a time that
        // cannot be set leaves the file with the time of its writing.
    }
}

void ExtractFile(DataReader& archive, const FileLocation& location, uint64_t size, ConstData date) {
    // A target that is a folder would only fail when the content is in
    // place; refuse it before anything is written.
    if (FileAttributes::IsFolder(FileAttributes::Read(location)))
        throw DirectoryFoundError(location.CStr(), 0);
    {
        FileReplacingDataSink sink;
        sink.SetTarget(location, location);
        CopyEntryContent(archive, size, sink);
    }
    SetModificationTimeFromDate(location, date);
}

// An entry's location is built below the destination by ArchiveEntryLocation;
// an existing link or junction on the way (the location included) could lead
// the write outside it, so such an entry is refused with access denied.
FileLocation EntryLocationInside(const FileLocation& destination, ConstData name) {
    FileLocation location = ArchiveEntryLocation(destination, name);
    for (FileLocation step = location; step.Length() > destination.Length(); step = step.Parent()) {
        uint32_t attributes = FileAttributes::Read(step);
        if (FileAttributes::Exist(attributes) && FileAttributes::IsReparsePoint(attributes))
            throw FilePermissionError(step.CStr(), 5);
    }
    return location;
}

void ExtractEntries(DataReader& archive, const FileLocation& destination) {
    char name[255];
    char date[255];
    for (;;) {
        unsigned char type = ReadByte(archive);
        if (type != smallSizeType && type != largeSizeType)
            throw FormatError();
        unsigned nameLength = ReadByte(archive);
        if (nameLength == 0)
            return;
        archive.Read(name, name + nameLength);
        unsigned dateLength = ReadByte(archive);
        if (dateLength == 0)
            throw FormatError();
        archive.Read(date, date + dateLength);
        char sizeBytes[8];
        size_t sizeLength = type == smallSizeType ? 4 : 8;
        archive.Read(sizeBytes, sizeBytes + sizeLength);
        ConstData sizeField(sizeBytes, sizeLength);
        uint64_t size = type == smallSizeType ? ReadLittleEndian32(sizeField) : ReadLittleEndian64(sizeField);

        size_t length = nameLength;
        if (name[length - 1] == '\0')
            --length;
        for (size_t i = 0; i < length; ++i) {
            if (name[i] == '\\')
                name[i] = '/';
        }
        if (length == 0)
            throw DataOverflow();
        ConstData entryName(name, length);
        if (name[length - 1] == '/') {
            if (size != 0)
                throw FormatError();
            if (nameLength == 1)
                continue;
            FileLocation folder = EntryLocationInside(destination, entryName);
            folder.RequireNonEmpty();
            CreateFolder(folder);
        } else {
            ExtractFile(archive, EntryLocationInside(destination, entryName), size, ConstData(date, dateLength));
        }
    }
}

} // namespace

void ExtractArchive(DataReader& source, const FileLocation& destination, uint64_t byteLimit) {
    PushBackDataReader pushBack(&source);
    char start[8];
    size_t startLength = ReadUpTo(pushBack, start, start + sizeof start);
    pushBack.PushBack(start, start + startLength);
    CompressedFileReader decompressed;
    if (byteLimit != 0)
        decompressed.SetByteLimit(byteLimit);
    if (ConstData(start, startLength) == CompressedFileMagic()) {
        decompressed.Open(&pushBack);
        ExtractEntries(decompressed, destination);
    } else {
        ExtractEntries(pushBack, destination);
    }
}

void ExtractArchiveFile(const FileLocation& archive, const FileLocation& destination, uint64_t byteLimit) {
    WindowsPlatform::FileReadingPath file(archive);
    FileReader reader(file, 0);
    ExtractArchive(reader, destination, byteLimit);
}

FileLocation ArchiveEntryLocation(const FileLocation& destination, ConstData name) {
    // Each kept segment is a range of the name: at most 128 for the longest
    // name an entry can hold; a longer name given here may keep no more.
    ConstData kept[128];
    size_t keptCount = 0;
    const char* segment = name.begin;
    for (const char* p = name.begin;; ++p) {
        if (p == name.end || *p == '/' || *p == '\\') {
            ConstData part(segment, p);
            if (part == ConstData("..")) {
                if (keptCount)
                    --keptCount;
            } else if (!part.IsEmpty() && part != ConstData(".")) {
                if (keptCount == sizeof kept / sizeof kept[0])
                    throw DataOverflow();
                kept[keptCount++] = part;
            }
            if (p == name.end)
                break;
            segment = p + 1;
        }
    }
    FileLocation location = destination;
    for (size_t i = 0; i < keptCount; ++i) {
        FileName child;
        child.AssignValidated(kept[i].begin, kept[i].Size());
        location = location.Child(child);
    }
    return location;
}

Time RoundDownToEvenSeconds(Time time) {
    int64_t seconds = time.microseconds / MakeOneSecond();
    if (time.microseconds % MakeOneSecond() < 0)
        --seconds;
    if (seconds % 2 != 0)
        --seconds;
    return Time(seconds * MakeOneSecond());
}
