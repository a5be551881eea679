#pragma once
// The receiver of one header-and-body message, as the header-line parser and
// the message makers drive it.
#include "foundation/ConstData.h"

#include <cstdint>

class DataReceiver;
class LineReceiver;

// Positions are unsigned 64-bit byte offsets from the start of the input.
class MessageReceiver {
public:
    virtual ~MessageReceiver() {}
    // A message starts.
    virtual void Begin(uint64_t position) = 0;
    // A header field starts at the position of its first line; the name
    // arrives in lower case. Returns the receiver of the field's value, which
    // arrives without its leading blanks, continuation lines joined by one
    // blank. The receiver must stay valid until EndHeaderField.
    virtual DataReceiver& HeaderField(uint64_t position, ConstData name) = 0;
    // The field's value is complete; position is where its text ended.
    virtual void EndHeaderField(uint64_t position) = 0;
    // The body starts at this position; returns the receiver of its lines.
    virtual LineReceiver& Body(uint64_t position) = 0;
    // The input ends at this position.
    virtual void End(uint64_t position) = 0;
};
