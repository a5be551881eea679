#include "foundation/HexEncoder.h"

#include <gtest/gtest.h>

#include <string>

TEST(HexEncoder, WritesLowerCaseDigitsHighFirst) {
    HexEncoder encoder;
    ConstData input("\x0A\xFF\x00\x9C", 4);
    char buffer[8];
    WritableRange output(buffer, buffer + 8);
    encoder.Filter(input, output);
    EXPECT_EQ("0aff009c", std::string(buffer, 8));
    EXPECT_TRUE(encoder.IsIdle());
}

TEST(HexEncoder, HoldsTheSecondDigitWhenOnlyTheFirstFits) {
    HexEncoder encoder;
    ConstData input("\x0A\xFF", 2);
    char buffer[3];
    WritableRange output(buffer, buffer + 3);
    encoder.Filter(input, output);
    EXPECT_EQ("0af", std::string(buffer, 3));
    EXPECT_TRUE(input.IsEmpty());
    EXPECT_FALSE(encoder.IsIdle());

    ConstData more("\x01", 1);
    char next[8];
    WritableRange room(next, next + 8);
    encoder.Filter(more, room);
    EXPECT_EQ("f01", std::string(next, room.next)) << "the held digit comes first";
}

TEST(HexEncoder, FlushWritesTheHeldDigitOrOverflows) {
    HexEncoder encoder;
    ConstData input("\xAB", 1);
    char buffer[1];
    WritableRange output(buffer, buffer + 1);
    encoder.Filter(input, output);
    WritableRange none(buffer, buffer);
    EXPECT_THROW(encoder.Flush(none), DataOverflow);

    HexEncoder second;
    ConstData again("\xAB", 1);
    WritableRange one(buffer, buffer + 1);
    second.Filter(again, one);
    char last[2];
    WritableRange room(last, last + 2);
    second.Flush(room);
    EXPECT_EQ("b", std::string(last, room.next));
    EXPECT_TRUE(second.IsIdle());

    HexEncoder cleared;
    ConstData third("\xAB", 1);
    WritableRange single(buffer, buffer + 1);
    cleared.Filter(third, single);
    cleared.Init();
    EXPECT_TRUE(cleared.IsIdle());
}
