#include "foundation/DataReader.h"

void DataReader::Read(char* begin, char* end) {
    WritableRange rest(begin, end);
    unsigned emptyReads = 0;
    while (!rest.IsFull()) {
        if (!HasData())
            throw NoMoreData();
        char* before = rest.next;
        ReadSome(rest);
        if (rest.next != before)
            emptyReads = 0;
        else if (++emptyReads == StallLimit)
            throw DataReaderStalled();
    }
}

EmptyDataReader& EmptyDataReader::Instance() {
    static EmptyDataReader instance;
    return instance;
}

void SectionReader::ReadSome(WritableRange& output) {
    if (remainingLength == 0)
        return;
    size_t room = output.Size();
    if (room > remainingLength)
        room = static_cast<size_t>(remainingLength);
    WritableRange part(output.next, output.next + room);
    source->ReadSome(part);
    remainingLength -= static_cast<uint64_t>(part.next - output.next);
    output.next = part.next;
}
