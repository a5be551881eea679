#include "foundation/FixedWidthNumbers.h"

#include <gtest/gtest.h>

TEST(FixedWidthNumbers, LittleEndianReadsTakeLeastSignificantFirstAndAdvance) {
    const char bytes[] = "\x01\x02\x03\x04\x05\x06\x07\x08\x09";
    ConstData input(bytes, 9);
    EXPECT_EQ(0x04030201u, ReadLittleEndian32(input));
    EXPECT_EQ(5u, input.Size());
    ConstData wide(bytes, 9);
    EXPECT_EQ(0x0807060504030201ull, ReadLittleEndian64(wide));
    EXPECT_EQ(1u, wide.Size());
    const char high[] = "\xFF\xFF\xFF\xFF";
    ConstData top(high, 4);
    EXPECT_EQ(0xFFFFFFFFu, ReadLittleEndian32(top));
}

TEST(FixedWidthNumbers, ShortInputIsRefusedAndLeftAsItWas) {
    const char bytes[] = "\x01\x02\x03\x04\x05\x06\x07";
    ConstData three(bytes, 3);
    EXPECT_THROW(ReadLittleEndian32(three), ConstDataTooSmall);
    EXPECT_EQ(3u, three.Size());
    ConstData seven(bytes, 7);
    EXPECT_THROW(ReadLittleEndian64(seven), ConstDataTooSmall);
    EXPECT_EQ(7u, seven.Size());
}

TEST(FixedWidthNumbers, BigEndianWritePutsMostSignificantFirst) {
    char buffer[6] = {};
    WritableRange output(buffer, buffer + 6);
    WriteBigEndian32(output, 0x0A0B0C0Du);
    EXPECT_EQ(buffer + 4, output.next);
    EXPECT_EQ(std::string("\x0A\x0B\x0C\x0D", 4), std::string(buffer, 4));
    EXPECT_THROW(WriteBigEndian32(output, 1), DataTooSmall);

    char small[3] = {'a', 'b', 'c'};
    WritableRange room(small, small + 3);
    EXPECT_THROW(WriteBigEndian32(room, 0x01020304u), DataTooSmall);
    EXPECT_EQ(small, room.next);
    EXPECT_EQ(std::string("abc"), std::string(small, 3)) << "nothing is written";
}
