#pragma once
// Base64 filters over the standard alphabet
// "A-Z a-z 0-9 + /", without line breaks.
#include "foundation/DataFilter.h"

#include <cstdint>

// Encodes bytes as Base64 characters; Flush writes the last character and its
// "=" padding.
class Base64Encoder : public DataFilter {
public:
    void Filter(ConstData& input, WritableRange& output) override;
    bool IsIdle() const override { return pendingBits == 0; }
    // Called once the input is consumed: writes the characters still pending,
    // the last one padded with zero bits, then "==" after 2 remaining bits or
    // "=" after 4. DataOverflow when a character does not fit.
    void Flush(WritableRange& output) override;

private:
    uint32_t bits = 0;
    unsigned pendingBits = 0;
};

// Decodes Base64 characters; every byte outside the alphabet ("=", line
// breaks, blanks, anything else) is skipped, wherever it stands. Fewer than 8
// bits left at the end are dropped. Stops as soon as the output is full,
// leaving the rest of the input for the next call.
class Base64Decoder : public DataFilter {
public:
    void Filter(ConstData& input, WritableRange& output) override;

private:
    uint32_t bits = 0;
    unsigned pendingBits = 0;
};
