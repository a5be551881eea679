#include "foundation/FixedWidthNumbers.h"

namespace {
uint64_t ReadLittleEndian(ConstData& input, size_t width) {
    if (input.Size() < width)
        throw ConstDataTooSmall();
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(input.begin);
    uint64_t value = 0;
    for (size_t i = width; i-- > 0;)
        value = value << 8 | bytes[i];
    input.AdvanceTo(width);
    return value;
}
} // namespace

uint32_t ReadLittleEndian32(ConstData& input) {
    return static_cast<uint32_t>(ReadLittleEndian(input, 4));
}

uint64_t ReadLittleEndian64(ConstData& input) {
    return ReadLittleEndian(input, 8);
}

void WriteBigEndian32(WritableRange& output, uint32_t value) {
    if (output.Size() < 4)
        throw DataTooSmall();
    for (int shift = 24; shift >= 0; shift -= 8)
        *output.next++ = static_cast<char>(value >> shift & 0xFF);
}
