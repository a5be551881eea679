#include "eval/MastheadRequiresFips.h"

#include "eval/MastheadReader.h"
#include "foundation/ReadFileToReceiver.h"

bool MastheadRequiresFips(const FileLocation& masthead) {
    MastheadHeaderRecord record;
    record.Reset();
    GuardReceiverBase guard;
    MastheadReader reader(record, guard);
    ReadFileToReceiver(masthead, &reader.Input(), 0);
    return record.requireFipsCryptography != 0;
}
