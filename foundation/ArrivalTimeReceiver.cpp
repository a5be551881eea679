#include "foundation/ArrivalTimeReceiver.h"

#include "foundation/DataReceiver.h"
#include "foundation/FixedWidthNumbers.h"

void ArrivalTimeWriter::Start() {
    total = 0;
    target->Start();
    const char zero = 0;
    target->Receive(&zero, &zero + 1);
}

void ArrivalTimeWriter::Arrival(uint64_t, uint64_t byteCount, int64_t time) {
    char record[8];
    WritableRange out(record, record + sizeof record);
    WriteBigEndian32(out, static_cast<uint32_t>(byteCount));
    WriteBigEndian32(out, static_cast<uint32_t>(static_cast<uint64_t>(time)));
    target->Receive(record, record + sizeof record);
    total += byteCount;
}

void ArrivalTimeWriter::Finish() {
    target->Finish();
}
