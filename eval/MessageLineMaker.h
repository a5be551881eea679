#pragma once
// The line splitter in front of the message readers: cuts a byte stream into
// lines for a LineReceiver.
#include "foundation/DataReceiver.h"
#include "foundation/LineReceiver.h"

#include <cstdint>

// A line ends at CR, LF, CR LF or LF CR; a pair split between two ranges is
// still one terminator. Positions count the bytes from Start. A last line
// without a terminator gets no LineEnd. The target must be set before Start.
class MessageLineMaker : public DataReceiver {
public:
    explicit MessageLineMaker(LineReceiver* target = nullptr) : next(target) {}
    void SetTarget(LineReceiver* target) { next = target; }

    void Start() override;
    void Receive(const char* begin, const char* end) override;
    void Finish() override;

private:
    LineReceiver* next;
    uint64_t position = 0;
    // The CR or LF that ended the last line, whose pair partner may follow;
    // 0 when none is pending.
    char pendingTerminator = 0;
};
