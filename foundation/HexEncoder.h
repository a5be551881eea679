#pragma once
// Bytes as lower-case hexadecimal text.
#include "foundation/DataFilter.h"

// Writes each byte as two lower-case hexadecimal digits, high digit first.
// When only the first digit fits, the byte is consumed and its second digit
// held; a held digit is written first by the next Filter or by Flush.
class HexEncoder : public DataFilter {
public:
    // Clears a held digit.
    void Init() { heldDigit = 0; }
    void Filter(ConstData& input, WritableRange& output) override;
    bool IsIdle() const override { return heldDigit == 0; }
    // Writes a held digit; DataOverflow when there is no room.
    void Flush(WritableRange& output) override;

private:
    char heldDigit = 0;
};
