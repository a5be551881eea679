#pragma once
// LineMaker: the stage that cuts a byte stream into lines for a LineReceiver.
#include "foundation/DataReceiver.h"
#include "foundation/LineReceiver.h"

#include <cstdint>

// A line ends at CR, LF, CR LF or LF CR; a pair split between two ranges is
// still one terminator. Line texts go to the next stage without their
// terminators, possibly in several pieces per line. A last line without a
// terminator gets no LineEnd.
class LineMaker : public DataReceiver {
public:
    explicit LineMaker(LineReceiver* next) : next(next) {}

    void Start() override;
    void Receive(const char* begin, const char* end) override;
    void Finish() override;

    uint64_t Position() const { return position; }

private:
    LineReceiver* next;
    // Bytes of the stream consumed so far, a pending terminator excluded.
    uint64_t position = 0;
    // CR or LF seen at the end of the last line, not yet reported because its
    // partner may follow; 0 when none is pending.
    char pendingTerminator = 0;
};
