#include "foundation/HexEncoder.h"

#include "foundation/Ascii.h"

void HexEncoder::Filter(ConstData& input, WritableRange& output) {
    if (heldDigit) {
        if (output.IsFull())
            return;
        output.Put(heldDigit);
        heldDigit = 0;
    }
    while (!input.IsEmpty() && !output.IsFull()) {
        unsigned byte = static_cast<unsigned char>(*input.begin);
        input.AdvanceTo(1);
        output.Put(Ascii::HexDigitCharacter(byte >> 4));
        char low = Ascii::HexDigitCharacter(byte & 0x0F);
        if (output.IsFull())
            heldDigit = low;
        else
            output.Put(low);
    }
}

void HexEncoder::Flush(WritableRange& output) {
    if (!heldDigit)
        return;
    output.Put(heldDigit);
    heldDigit = 0;
}
