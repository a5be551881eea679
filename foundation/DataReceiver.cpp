#include "foundation/DataReceiver.h"

#include "foundation/DataReader.h"

#include <limits>

IgnoreDataReceiver& IgnoreDataReceiver::Instance() {
    static IgnoreDataReceiver instance;
    return instance;
}

void DataCounter::Start() {
    count = 0;
    overflowed = false;
}

uint64_t DataCounter::SaturatingAdd(uint64_t count, uint64_t length, bool& overflowed) {
    if (overflowed || length > std::numeric_limits<uint64_t>::max() - count) {
        overflowed = true;
        return std::numeric_limits<uint64_t>::max();
    }
    return count + length;
}

void DataCounter::Receive(const char* begin, const char* end) {
    count = SaturatingAdd(count, static_cast<uint64_t>(end - begin), overflowed);
}

void CopyAllData(DataReader& reader, DataReceiver& receiver) {
    char buffer[4096];
    receiver.Start();
    unsigned emptyReads = 0;
    while (reader.HasData()) {
        WritableRange room(buffer, buffer + sizeof buffer);
        reader.ReadSome(room);
        receiver.Receive(buffer, room.next);
        if (room.next != buffer)
            emptyReads = 0;
        else if (++emptyReads == DataReader::StallLimit)
            throw DataReaderStalled();
    }
    receiver.Finish();
}

void ReceiveAll(DataReceiver& receiver, ConstData range) {
    receiver.Start();
    receiver.Receive(range.begin, range.end);
    receiver.Finish();
}
