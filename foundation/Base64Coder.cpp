#include "foundation/Base64Coder.h"

namespace {

const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of every alphabet byte, -1 for every other byte.
struct DecodingTable {
    signed char values[256];
    DecodingTable() {
        for (signed char& value : values)
            value = -1;
        for (int i = 0; i < 64; ++i)
            values[static_cast<unsigned char>(Alphabet[i])] = static_cast<signed char>(i);
    }
};

const DecodingTable& Decoding() {
    static const DecodingTable table;
    return table;
}
const bool decodingBuilt = (Decoding(), true);

} // namespace

void Base64Encoder::Filter(ConstData& input, WritableRange& output) {
    for (;;) {
        while (pendingBits >= 6 && !output.IsFull()) {
            pendingBits -= 6;
            output.Put(Alphabet[bits >> pendingBits & 0x3F]);
        }
        if (input.IsEmpty() || output.IsFull())
            return;
        bits = bits << 8 | static_cast<unsigned char>(*input.begin);
        pendingBits += 8;
        input.AdvanceTo(1);
    }
}

void Base64Encoder::Flush(WritableRange& output) {
    while (pendingBits >= 6) {
        pendingBits -= 6;
        output.Put(Alphabet[bits >> pendingBits & 0x3F]);
    }
    if (pendingBits == 0)
        return;
    unsigned remaining = pendingBits;
    output.Put(Alphabet[bits << (6 - remaining) & 0x3F]);
    pendingBits = 0;
    if (remaining == 2) {
        output.Put('=');
        output.Put('=');
    } else if (remaining == 4) {
        output.Put('=');
    }
}

void Base64Decoder::Filter(ConstData& input, WritableRange& output) {
    const DecodingTable& table = Decoding();
    while (!input.IsEmpty() && !output.IsFull()) {
        int value = table.values[static_cast<unsigned char>(*input.begin)];
        input.AdvanceTo(1);
        if (value < 0)
            continue;
        bits = bits << 6 | static_cast<uint32_t>(value);
        pendingBits += 6;
        if (pendingBits >= 8) {
            pendingBits -= 8;
            output.Put(static_cast<char>(bits >> pendingBits & 0xFF));
        }
    }
}
